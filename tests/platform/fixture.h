// fixture.h -- a headless platform with a fresh folder of its own for each
// test, and helpers to put files and pictures into it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';  // parameterised tests name themselves with slashes
    }
    folder_ = std::filesystem::path(::testing::TempDir()) / "platform_tests" / name;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "pictures");
    SysHeadlessOptions options;
    options.folder = folder_.string();
    options.pictures = (folder_ / "pictures").string();
    Begin(options);
  }

  void Begin(const SysHeadlessOptions& options) {
    SysHeadlessBegin(options);
    SysInit();
  }

  // Writes the bytes as a file of the program's folder.
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out << bytes;
  }

  std::string ReadFile(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Picture n of the picture folder, filled with one colour (0xAARRGGBB).
  void WritePicture(int n, int w, int h, uint32_t argb) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, argb);
    WritePicture(n, w, h, px);
  }
  void WritePicture(int n, int w, int h, const std::vector<uint32_t>& argb) {
    const std::string path = (folder_ / "pictures" / (std::to_string(n) + ".png")).string();
    ASSERT_TRUE(SysHeadlessWritePng(path.c_str(), w, h, argb.data()));
  }
  void WriteRawPicture(int n, const std::string& bytes) {
    std::ofstream out(folder_ / "pictures" / (std::to_string(n) + ".png"), std::ios::binary);
    out << bytes;
  }

  std::filesystem::path folder_;
};

// Runs the call and returns the status of the program end it caused, or -1
// when it returned normally.
template <typename F>
int EndStatus(F&& call) {
  try {
    call();
  } catch (const SysProgramEnd& end) {
    return end.status;
  }
  return -1;
}
