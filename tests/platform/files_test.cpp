// files_test.cpp -- files in the program's folder: lookup, open, line
// reading, routed printing, closing, and the alert every failure shows.
#include <string>
#include <vector>

#include "fixture.h"

namespace {

std::string Str(const SysText& t) {
  return std::string(t.c_str(), static_cast<size_t>(t.size()));
}

class FilesTest : public HeadlessTest {
 protected:
  // The lines SysLineInput gives until the first failing read.
  std::vector<std::string> ReadLines(const std::string& name) {
    std::vector<std::string> lines;
    EXPECT_EQ(SysOpenInput(1, name.c_str()), 0);
    for (int i = 0; i < 100; ++i) {
      const int alerts = SysHeadlessAlertCount();
      const SysText line = SysLineInput(1);
      if (SysHeadlessAlertCount() != alerts) break;
      lines.push_back(Str(line));
    }
    SysClose(1);
    return lines;
  }
  std::string LastAlertTitle() { return SysHeadlessAlert(SysHeadlessAlertCount() - 1).title; }
};

TEST_F(FilesTest, LinesEndAtCarriageReturnsOnly) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"plain", "ab\rcd\r", {"ab", "cd"}},
      {"line feed is data", "ab\r\ncd\r\n", {"ab", "\ncd", "\n"}},
      {"last line unended", "ab\rcd", {"ab", "cd"}},
      {"empty lines", "\r\rx\r", {"", "", "x"}},
      {"empty file", "", {}},
      {"only line feeds", "a\nb\nc", {"a\nb\nc"}},
      {"binary", std::string("\0\x01\xff\r\x7f", 5), {std::string("\0\x01\xff", 3), "\x7f"}},
      // A longer line keeps its first 255 bytes; the next read starts on the
      // next line.
      {"long line", std::string(300, 'x') + "\ry\r", {std::string(255, 'x'), "y"}},
      {"one byte too long", std::string(255, 'v') + "u\ry\r", {std::string(255, 'v'), "y"}},
      {"exactly 255", std::string(255, 'z') + "\ry\r", {std::string(255, 'z'), "y"}},
      {"510 unended", std::string(510, 'w'), {std::string(255, 'w')}},
      {"long lines in a row",
       std::string(256, 'a') + "\r" + std::string(700, 'b') + "\r\r",
       {std::string(255, 'a'), std::string(255, 'b'), ""}},
  };
  for (const Case& c : cases) {
    WriteFile("Level.dat", c.bytes);
    EXPECT_EQ(ReadLines("Level.dat"), c.lines) << c.name;
  }
}

TEST_F(FilesTest, ReadingPastTheEndAlertsAndGivesEmptyText) {
  WriteFile("Level.dat", "one\r");
  ASSERT_EQ(SysOpenInput(1, "Level.dat"), 0);
  EXPECT_EQ(Str(SysLineInput(1)), "one");
  EXPECT_EQ(Str(SysLineInput(1)), "");
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(LastAlertTitle(), "The program has returned a file error.\n" +
                                  Str(SysStr(kSysEndOfFile)) + "\nFile ref: 1");
  EXPECT_EQ(Str(SysLineInput(1)), "");
  EXPECT_EQ(SysHeadlessAlertCount(), 2);
}

TEST_F(FilesTest, MissingFileAlertsAtOpenAndAtEveryRead) {
  EXPECT_EQ(SysOpenInput(1, "Level.dat"), kSysFileNotFound);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(LastAlertTitle(), "The program has returned a file error.\n-43\nFile ref: 1");
  EXPECT_EQ(SysHeadlessAlert(0).text, "At line 0.");
  for (int i = 0; i < 22; ++i) EXPECT_EQ(Str(SysLineInput(1)), "");
  EXPECT_EQ(SysHeadlessAlertCount(), 23);
}

TEST_F(FilesTest, StopInTheFileAlertEndsTheProgram) {
  const int stop = 0;
  SysHeadlessAnswerAlerts(&stop, 1);
  EXPECT_EQ(EndStatus([] { SysOpenInput(1, "Level.dat"); }), 0);
}

TEST_F(FilesTest, WritingCreatesOrEmptiesAndRoutesPrinting) {
  WriteFile("Level.dat", "old content that must go");
  ASSERT_EQ(SysOpenOutput(1, "Level.dat"), 0);
  EXPECT_EQ(SysPrintToFile(SysText("lost"), true), 0);  // routed to the window: nothing
  SysRoute(1);
  EXPECT_EQ(SysPrintToFile(SysText("Data 02,02"), true), 0);
  EXPECT_EQ(SysPrintToFile(SysText("tail"), false), 0);
  SysRoute(0);
  SysClose(1);
  EXPECT_EQ(ReadFile("Level.dat"), "Data 02,02\rtail");

  ASSERT_EQ(SysOpenOutput(2, "New.dat"), 0);
  SysClose(2);
  EXPECT_EQ(ReadFile("New.dat"), "");
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

TEST_F(FilesTest, PrintingToAFileNotOpenAlerts) {
  SysRoute(5);
  EXPECT_EQ(SysPrintToFile(SysText("x"), true), kSysFileNotOpen);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(LastAlertTitle(), "The program has returned a file error.\n" +
                                  Str(SysStr(kSysFileNotOpen)) + "\nFile ref: 5");
}

TEST_F(FilesTest, CloseZeroClosesEveryFile) {
  WriteFile("a", "1\r");
  WriteFile("b", "2\r");
  ASSERT_EQ(SysOpenInput(1, "a"), 0);
  ASSERT_EQ(SysOpenInput(255, "b"), 0);
  SysClose(0);
  EXPECT_EQ(Str(SysLineInput(1)), "");
  EXPECT_EQ(Str(SysLineInput(255)), "");
  EXPECT_EQ(SysHeadlessAlertCount(), 2);
  SysClose(7);  // closing what is not open is no error
  EXPECT_EQ(SysHeadlessAlertCount(), 2);
}

TEST_F(FilesTest, ReopeningANumberStartsAgain) {
  WriteFile("a", "1\r2\r");
  ASSERT_EQ(SysOpenInput(1, "a"), 0);
  EXPECT_EQ(Str(SysLineInput(1)), "1");
  ASSERT_EQ(SysOpenInput(1, "a"), 0);
  EXPECT_EQ(Str(SysLineInput(1)), "1");
}

TEST_F(FilesTest, FileNumbersOutside1To255Fail) {
  for (int n : {0, -1, 256}) {
    EXPECT_EQ(SysOpenInput(n, "a"), kSysBadFileNumber) << n;
    EXPECT_EQ(SysOpenOutput(n, "a"), kSysBadFileNumber) << n;
    EXPECT_EQ(Str(SysLineInput(n)), "") << n;
  }
  EXPECT_EQ(SysHeadlessAlertCount(), 9);
}

TEST_F(FilesTest, NamesStayInsideTheProgramsFolder) {
  std::filesystem::create_directories(folder_ / "sub");
  WriteFile("sub/inner", "x\r");
  WriteFile("Level.dat", "x\r");
  struct Case {
    const char* name;
    int lookup;
  } cases[] = {
      {"Level.dat", 0},
      {"Missing.dat", kSysFileNotFound},
      {"sub/inner", kSysBadFileName},
      {"../Level.dat", kSysBadFileName},
      {"/etc/passwd", kSysBadFileName},
      {"sub", kSysBadFileName},
      {".", kSysBadFileName},
      {"..", kSysBadFileName},
      {"", kSysBadFileName},
  };
  const int volume = SysAppFolder(18);
  const int directory = SysAppFolder(19);
  for (const Case& c : cases) {
    EXPECT_EQ(SysFileLookup(volume, directory, c.name), c.lookup) << c.name;
    const int open = SysOpenInput(1, c.name);
    EXPECT_EQ(open, c.lookup) << c.name;
    SysClose(1);
  }
  EXPECT_EQ(SysFileLookup(volume + 1, directory, "Level.dat"), kSysBadFileName);
  EXPECT_EQ(SysOpenOutput(1, "sub"), kSysBadFileName);
  EXPECT_EQ(SysOpenOutput(1, "../escape"), kSysBadFileName);
  EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "escape"));
}

TEST_F(FilesTest, AFailedSaveAlertsAtTheOpenAndAtEveryWrite) {
  SysHeadlessOptions options;
  options.folder = (folder_ / "no such folder").string();
  Begin(options);
  EXPECT_NE(SysOpenOutput(1, "Level.dat"), 0);
  SysRoute(1);
  EXPECT_EQ(SysPrintToFile(SysText("Data 02"), true), kSysFileNotOpen);
  EXPECT_EQ(SysPrintToFile(SysText("Data 02"), true), kSysFileNotOpen);
  SysRoute(0);
  SysClose(1);
  EXPECT_EQ(SysHeadlessAlertCount(), 3);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "no such folder"));
}

}  // namespace
