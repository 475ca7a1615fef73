// system_test.cpp -- texts, numbers as text, random numbers, the record
// table, the alerts' wording and the clock.
#include <cmath>
#include <cstring>
#include <string>

#include "fixture.h"

namespace {

std::string Str(const SysText& t) {
  return std::string(t.c_str(), static_cast<size_t>(t.size()));
}

// The cap is 255 bytes whether a text is built from a C string or from a pointer and a length, and
// appending fills up to the cap and drops the rest.
TEST(SysTextTest, HoldsAtMost255BytesAndAppendingTruncates) {
  const std::string long300(300, 'x');
  EXPECT_EQ(SysText(long300.c_str()).size(), 255);
  EXPECT_EQ(SysText(long300.c_str(), 300).size(), 255);

  // 250 'a' plus the seven bytes "bcdefgh" would make 257, so only "bcdef" fits, at bytes 250 to
  // 254.
  SysText t(std::string(250, 'a').c_str());
  t += SysText("bcdefgh");
  EXPECT_EQ(t.size(), 255);
  EXPECT_EQ(Str(t.from(250)), "bcdef");
  // Once the text is full, a single appended char is dropped as well, so byte 254 stays 'f'.
  t += 'z';
  EXPECT_EQ(t.size(), 255);
  EXPECT_EQ(t[254], 'f');

  // Appending a text to itself must read the right-hand side at its old length: "ab" doubled gives
  // "abab" and nothing longer.
  SysText self("ab");
  self += self;
  EXPECT_EQ(Str(self), "abab");
}

TEST(SysTextTest, KeepsEveryByteValue) {
  const char bytes[] = {'a', '\0', '\x0d', '\xff', 'b'};
  // The pointer-and-length form keeps an embedded NUL, a carriage return and a high byte; indexing
  // yields the byte unsigned, so byte 3 reads 255 and not -1.
  const SysText t(bytes, 5);
  ASSERT_EQ(t.size(), 5);
  EXPECT_EQ(t[1], 0);
  EXPECT_EQ(t[3], 255);
  // Equality covers the whole length: "a" matches only the first byte, so the texts differ.
  EXPECT_NE(t, SysText("a"));
  EXPECT_EQ(t, SysText(bytes, 5));
}

TEST(SysTextTest, MidClampsToTheText) {
  const SysText t("Data 02,02");
  struct Case {
    int start, count;
    const char* want;
  } cases[] = {
      {0, 4, "Data"}, {5, 255, "02,02"}, {8, 100, "02"}, {-3, 2, "Da"},
      {10, 1, ""},    {50, 1, ""},       {3, 0, ""},     {3, -1, ""},
  };
  // A negative start counts from 0 and keeps the count ({-3, 2} gives "Da"); a start at or past
  // the ten-byte end, or a count of zero or less, gives an empty text; a count running past the
  // end stops at the end ({8, 100} gives "02").
  for (const Case& c : cases) {
    EXPECT_EQ(Str(t.mid(c.start, c.count)), c.want) << c.start << "," << c.count;
  }
  // from(n) is the tail from byte n to the end, the same here as mid(5, 255).
  EXPECT_EQ(Str(t.from(5)), "02,02");
}

TEST(SysStrTest, FormatsNumbersAsTheGamesShowThem) {
  struct Case {
    double x;
    const char* want;
  } cases[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {1, " 1"},
      {-1, "-1"},
      {12, " 12"},
      {100, " 100"},  // zeros of the integer part stay
      {-43, "-43"},
      {32767, " 32767"},
      {0.5, " 0.5"},
      {1.25, " 1.25"},
      {-1.25, "-1.25"},
      {2.50, " 2.5"},
      {0.1 + 0.2, " 0.3"},
      {4294967295.0, " 4294967295"},
      {4294967296.0, " 4.294967296E+09"},
      {-4294967296.0, "-4.294967296E+09"},
      {1.5e10, " 1.5E+10"},
      {-1e10, "-1E+10"},
      {0.00782, " 0.00782"},
      {0.0078, " 7.8E-03"},
      {-0.0078, "-7.8E-03"},
      {1e-300, " 1E-300"},
  };
  // Non-negative numbers lead with a space and negatives with '-', and -0.0 shows as " 0". Whole
  // numbers up to 4294967295 print in full, while larger ones become a mantissa with an E exponent
  // of at least two digits. Trailing fraction zeros go, 0.1 + 0.2 prints its short form " 0.3",
  // and 0.00782 stays plain where 0.0078 turns into " 7.8E-03".
  for (const Case& c : cases) EXPECT_EQ(Str(SysStr(c.x)), c.want) << c.x;
}

TEST(SysStrTest, OddValuesGiveText) {
  EXPECT_EQ(Str(SysStr(NAN)), " NaN");
  EXPECT_EQ(Str(SysStr(INFINITY)), " Inf");
  EXPECT_EQ(Str(SysStr(-INFINITY)), "-Inf");
  // 1e308 written out in full would need 309 digits; whatever form it takes, the text stays within
  // the 255-byte cap.
  EXPECT_LE(SysStr(1e308).size(), 255);
}

TEST(SysValTest, ReadsOnlyTheDigitsAtTheStart) {
  struct Case {
    std::string text;
    double want;
  };
  const Case cases[] = {
      {"12", 12},  // a level record
      {"00", 0},
      {"07", 7},
      {"99", 99},
      {"007", 7},  // leading zeros
      {"0000017", 17},
      {"17abc", 17},  // the digits end at the first other byte
      {"98,99", 98},
      {"1 2", 1},
      {"1.5", 1},  // no fraction
      {"2E3", 2},  // no exponent
      {"3e2", 3},
      {" 5", 0},   // no leading space
      {" 12", 0},  // as SysStr writes a number
      {"-5", 0},   // no sign
      {"+5", 0},
      {".5", 0},
      {"abc", 0},
      {"", 0},
      {std::string{'4', '\0', '2'}, 4},                  // a NUL byte ends the digits too
      {std::string{'\xb9', '1'}, 0},                     // a superscript digit is none
      {"4294967296", 4294967296.0},                      // wider than 32 bits
      {"18446744073709551617", 18446744073709551617.0},  // wider than 64 bits
  };
  // SysVal reads unsigned decimal digits from the first byte and stops at the first other byte, so
  // anything else in front (a space, a sign, a point) gives 0. The result is a double, so numbers
  // wider than 32 or 64 bits come back as the nearest double.
  for (const Case& c : cases) {
    // The text is built with an explicit length so that the case with a NUL keeps the bytes after
    // it.
    EXPECT_DOUBLE_EQ(SysVal(SysText(c.text.c_str(), static_cast<int>(c.text.size()))), c.want)
        << testing::PrintToString(c.text);
  }
}

TEST(SysValTest, AWholeTextOfDigitsStaysFinite) {
  const std::string nines(255, '9');
  const double v = SysVal(SysText(nines.c_str()));
  EXPECT_TRUE(std::isfinite(v));
  // 255 nines make 10^255 - 1, which rounds to exactly 1e255 as a double, far below the largest
  // finite double.
  EXPECT_DOUBLE_EQ(v, 1e255);
  // The C-string constructor cuts the 256 bytes to 255, so the 'x' is never read and the value
  // stays the same.
  EXPECT_DOUBLE_EQ(SysVal(SysText((nines + "x").c_str())), 1e255) << "truncated to 255 bytes";
}

class RandomTest : public HeadlessTest {};

TEST_F(RandomTest, StaysWithinOneToNAndReachesEveryValue) {
  for (int n : {1, 2, 4, 8, 25, 500}) {
    // Slot 0 goes unused; sizing the vector n + 1 lets each draw index its own count directly.
    std::vector<int> seen(static_cast<size_t>(n) + 1, 0);
    // 200 draws per possible value give each value many chances, so a value never drawn points to
    // a gap in the range.
    for (int i = 0; i < 200 * n; ++i) {
      const int r = SysRnd(n);
      ASSERT_GE(r, 1) << n;
      ASSERT_LE(r, n) << n;
      ++seen[static_cast<size_t>(r)];
    }
    for (int v = 1; v <= n; ++v) EXPECT_GT(seen[static_cast<size_t>(v)], 0) << v << " of " << n;
  }
}

TEST_F(RandomTest, ZeroGivesOne) {
  // Zero raises no alert; it yields 1 on every call.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(SysRnd(0), 1);
}

TEST_F(RandomTest, TheSeedDecidesTheSequence) {
  // Each draw restarts the headless run through Begin with the given seed, so two calls with seed
  // 7 start from the same state.
  auto draw = [this](uint32_t seed) {
    SysHeadlessOptions options;
    options.seed = seed;
    Begin(options);
    std::vector<int> v;
    for (int i = 0; i < 50; ++i) v.push_back(SysRnd(1000));
    return v;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
}

class RecordTest : public HeadlessTest {
 protected:
  static constexpr char kRecords[] = "000102030405";
  void SetUp() override {
    HeadlessTest::SetUp();
    // The table reads as six records of two bytes each, "00" through "05".
    SysSetData(kRecords, 2, 6);
  }
};

TEST_F(RecordTest, ReadsOnFromTheRestoredRecord) {
  EXPECT_EQ(Str(SysReadData()), "00");
  EXPECT_EQ(Str(SysReadData()), "01");
  // SysRestoreData(n) makes the next read return record n counted from 0, so 4 gives "04".
  SysRestoreData(4);
  EXPECT_EQ(Str(SysReadData()), "04");
  EXPECT_EQ(Str(SysReadData()), "05");
  // A negative index goes back to the first record and raises no alert.
  SysRestoreData(-5);
  EXPECT_EQ(Str(SysReadData()), "00");
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

TEST_F(RecordTest, ReadingPastTheLastRecordEndsWithOutOfData) {
  SysRestoreData(5);
  EXPECT_EQ(Str(SysReadData()), "05");
  // Reading after the last record raises a fatal "Out of data" alert, and the run ends with status
  // 0.
  EXPECT_EQ(EndStatus([] { SysReadData(); }), 0);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(SysHeadlessAlert(0).title, "Out of data");
  EXPECT_TRUE(SysHeadlessAlert(0).fatal);

  // Restoring to 6, one past the end, still fails, and a queued answer of 1 cannot keep the fatal
  // alert from ending the run.
  SysRestoreData(6);
  const int continueAnswer = 1;  // a fatal alert has no "Continue" to take
  SysHeadlessAnswerAlerts(&continueAnswer, 1);
  EXPECT_EQ(EndStatus([] { SysReadData(); }), 0);
}

TEST_F(RecordTest, NoTableIsOutOfData) {
  // A null table is read as an empty one, whatever count it is given.
  SysSetData(nullptr, 2, 10);
  EXPECT_EQ(EndStatus([] { SysReadData(); }), 0);
  EXPECT_EQ(SysHeadlessAlert(0).title, "Out of data");
}

class AlertTest : public HeadlessTest {};

TEST_F(AlertTest, StopEndsAndContinueReturns) {
  // Answers are used in order: 1 continues, so the call returns and EndStatus gives -1; 0 stops,
  // and the run ends with status 0.
  const int answers[] = {1, 0};
  SysHeadlessAnswerAlerts(answers, 2);
  EXPECT_EQ(EndStatus([] { SysStopAlert("Careful", "Text", false); }), -1);
  EXPECT_EQ(EndStatus([] { SysStopAlert("Careful", "Text", false); }), 0);
  // Without a queued answer a caution alert continues.
  EXPECT_EQ(EndStatus([] { SysStopAlert("Careful", "Text", false); }), -1);
  // A fatal alert ends the run with 0 without taking an answer from the queue.
  EXPECT_EQ(EndStatus([] { SysStopAlert("Fatal", "Text", true); }), 0);
  // Every alert is recorded whether it continued, stopped or was fatal, so there are four.
  ASSERT_EQ(SysHeadlessAlertCount(), 4);
  EXPECT_EQ(SysHeadlessAlert(3).title, "Fatal");
  EXPECT_EQ(SysHeadlessAlert(3).text, "Text");
  EXPECT_TRUE(SysHeadlessAlert(3).fatal);
  EXPECT_FALSE(SysHeadlessAlert(0).fatal);
  SysHeadlessClearAlerts();
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

TEST_F(AlertTest, StopMessageNamesTheLine) {
  // The message becomes the title and the line number fills the text; the alert is not fatal, and
  // with no answer queued the call returns.
  SysStopMessage("Unexpected FSMakeFSSpec error -35", 1368);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(SysHeadlessAlert(0).title, "Unexpected FSMakeFSSpec error -35");
  EXPECT_EQ(SysHeadlessAlert(0).text, "At line 1368.");
  EXPECT_FALSE(SysHeadlessAlert(0).fatal);
}

TEST_F(AlertTest, FileErrorAlertHasTheCodeAndFileOnLinesOfTheirOwn) {
  SysFileErrorAlert(1, -43);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(SysHeadlessAlert(0).title, "The program has returned a file error.\n-43\nFile ref: 1");
  EXPECT_EQ(SysHeadlessAlert(0).text, "At line 0.");
  const int stop = 0;
  // With a stop answer queued, the same alert ends the run with status 0.
  SysHeadlessAnswerAlerts(&stop, 1);
  EXPECT_EQ(EndStatus([] { SysFileErrorAlert(1, -43); }), 0);
}

TEST_F(AlertTest, ArrayBoundsErrorNamesLineIndexAndBound) {
  // The three arguments are read as line, index and bound; the check only looks for each number in
  // the text, not for their order or wording.
  EXPECT_EQ(EndStatus([] { SysRangeError(123, 91, 90); }), 0);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  const SysAlertRecord& a = SysHeadlessAlert(0);
  EXPECT_EQ(a.title, "Array bounds error");
  EXPECT_TRUE(a.fatal);
  for (const char* number : {"123", "91", "90"}) {
    EXPECT_NE(a.text.find(number), std::string::npos) << a.text;
  }
}

TEST_F(AlertTest, ExitCarriesItsStatus) {
  // The status given to SysExit is the status the run ends with.
  EXPECT_EQ(EndStatus([] { SysExit(3); }), 3);
}

class ClockTest : public HeadlessTest {};

TEST_F(ClockTest, ScriptedClockTicksAndDelays) {
  // Ticks count 60 to the second: 5000000 us is 300 ticks, and 5266667 us is 316 ticks, since
  // 5266667 * 60 / 1000000 = 316.00002.
  SysHeadlessSetClock(5000000);
  EXPECT_EQ(SysMicroseconds(), 5000000u);
  EXPECT_EQ(SysTicks(), 300u);
  // SysDelay takes milliseconds: 250 adds 250000 us to the scripted clock.
  SysDelay(250);
  EXPECT_EQ(SysMicroseconds(), 5250000u);
  // A negative delay leaves the clock where it is, so the next 16667 us lead to 5266667.
  SysDelay(-5);
  SysHeadlessAdvance(16667);
  EXPECT_EQ(SysMicroseconds(), 5266667u);
  EXPECT_EQ(SysTicks(), 316u);
}

TEST_F(ClockTest, EveryReadCanMoveTheClockOn) {
  SysHeadlessOptions options;
  options.start_us = 100;
  // Each SysMicroseconds call returns the clock and then moves it on 10 us: 100, then 110, then
  // 120.
  options.us_per_clock_read = 10;
  Begin(options);
  EXPECT_EQ(SysMicroseconds(), 100u);
  EXPECT_EQ(SysMicroseconds(), 110u);
  // SysTicks does not move the clock, and 110 us is still under one tick.
  EXPECT_EQ(SysTicks(), 0u);  // the tick count is not a read of the game clock
  EXPECT_EQ(SysMicroseconds(), 120u);
}

}  // namespace
