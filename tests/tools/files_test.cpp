// files_test.cpp -- what the tools' reader and writer promise beyond failing
// cleanly (tool_faults_test.cpp): a file replaced keeps its permissions and
// the link that names it, and an input too large is refused unread.
#include "tools/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/shared/x_session.h"

namespace fs = std::filesystem;

namespace {

fs::path Fresh_Folder(const char* name) {
  const fs::path folder = fs::path(testing::TempDir()) / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(ToolFilesTest, ReplacingKeepsTheLinkAndThePermissions) {
  const fs::path folder = Fresh_Folder("tool_files_link");
  std::ofstream(folder / "replay") << "old";
  ASSERT_EQ(chmod((folder / "replay").c_str(), 0640), 0);
  fs::create_symlink("replay", folder / "link");

  std::string error;
  ASSERT_TRUE(Write_Output((folder / "link").string(), "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(Read_File(folder / "replay"), "new");
  struct stat st;
  ASSERT_EQ(stat((folder / "replay").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Names_In(folder), (std::set<std::string>{"link", "replay"}));
  fs::remove_all(folder);
}

TEST(ToolFilesTest, AnInputTooLargeIsRefusedUnread) {
  const fs::path folder = Fresh_Folder("tool_files_large");
  const fs::path large = folder / "large.replay";
  std::ofstream(large) << "game";
  fs::resize_file(large, kMaxInputBytes + 1);

  std::string text = "before", error;
  EXPECT_FALSE(Read_Input(large.string(), text, error));
  EXPECT_EQ(error, "cannot read " + large.string() + ": larger than 64 MiB");
  fs::resize_file(large, kMaxInputBytes);
  EXPECT_TRUE(Read_Input(large.string(), text, error)) << error;
  EXPECT_EQ(text.size(), kMaxInputBytes);
  fs::remove_all(folder);
}

}  // namespace
