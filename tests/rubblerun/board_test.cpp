// board_test.cpp -- the layers' bounds, the tile classes, the game clock and
// the tick pass that keeps the rule clocks.
#include <string>
#include <vector>

#include "tests/rubblerun/fixture.h"

namespace {

using BoardTest = RubblerunTest;

TEST_F(BoardTest, SixLayersFromCornerToCornerStartAtZeroAndAreBoundsChecked) {
  for (const Layer* layer : {&a_SA, &b_SA, &c_SA, &d_SA, &m_SA, &n_SA}) {
    EXPECT_EQ((*layer)(0, 0), 0);
    EXPECT_EQ((*layer)(kBoardRight, kBoardBottom), 0);
    EXPECT_EQ((*layer)(Layer::kMaxX, Layer::kMaxY), 0);
  }
  struct Case {
    int x, y;
    long index, bound;
  };
  const Case cases[] = {{91, 0, 91, 90}, {-1, 3, -1, 90}, {0, 51, 51, 50}, {40, -1, -1, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    SysHeadlessClearAlerts();
    EXPECT_EQ(End_Status([&] { n_SA(c.x, c.y) = 1; }), 0);
    ASSERT_EQ(SysHeadlessAlertCount(), 1);
    const SysAlertRecord& alert = SysHeadlessAlert(0);
    EXPECT_EQ(alert.title, "Array bounds error");
    EXPECT_TRUE(alert.fatal);
    EXPECT_NE(alert.text.find(std::to_string(c.index)), std::string::npos) << alert.text;
    EXPECT_NE(alert.text.find(std::to_string(c.bound)), std::string::npos) << alert.text;
  }
}

TEST(TileClasses, ThePlayerIsTwoRangesAndNothingBetween) {
  struct Case {
    int tile;
    bool player;
  };
  const Case cases[] = {
      {199, false}, {200, true},  {207, true}, {208, true}, {215, true},  {216, false},
      {260, false}, {505, false}, {506, true}, {510, true}, {511, false}, {0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Is_Player(c.tile), c.player) << c.tile;
}

TEST_F(BoardTest, TheClockIsTheMicrosecondCounterInSecondsFromBothItsWords) {
  struct Case {
    uint64_t us;
    double seconds;
  };
  const Case cases[] = {
      {0, 0},
      {1, 0.000001},
      {4294967295u, 4294.967295},
      {(uint64_t{3} << 32) + 7, (3 * 4294967296.0 + 7) * 0.000001},
  };
  for (const Case& c : cases) {
    SysHeadlessSetClock(c.us);
    EXPECT_DOUBLE_EQ(MyGetTime(), c.seconds) << c.us;
  }
}

// ---------------------------------------------------------------------------
// The tick pass
// ---------------------------------------------------------------------------

class TickPassTest : public RubblerunTest {
 protected:
  void SetUp() override { Start_Test_Game(); }
};

struct Kind {
  char name;
  float* wait;
  double* stamp;
  double* elapsed;
};
// In the order the tick pass takes them.
const std::vector<Kind>& Stamped_Kinds() {
  static const std::vector<Kind> kinds = {
      {'a', &waita, &timera, &timerxa}, {'b', &waitb, &timerb, &timerxb},
      {'c', &waitc, &timerc, &timerxc}, {'d', &waitd, &timerd, &timerxd},
      {'e', &waite, &timere, &timerxe}, {'f', &waitf, &timerf, &timerxf},
      {'g', &waitg, &timerg, &timerxg}, {'h', &waith, &timerh, &timerxh},
      {'i', &waiti, &timeri, &timerxi}, {'j', &waitj, &timerj, &timerxj},
      {'k', &waitk, &timerk, &timerxk}, {'l', &waitl, &timerl, &timerxl},
      {'m', &waitm, &timerm, &timerxm}, {'o', &waito, &timero, &timerxo},
      {'p', &waitp, &timerp, &timerxp},
  };
  return kinds;
}

TEST_F(TickPassTest, EveryKindReadsItsOwnClockAndADueOneIsRestampedWithAFreshReading) {
  // Every read moves the clock 1 µs on, so each reading says where in the
  // pass it was taken: elapsed, then the new stamp, kind after kind, then n
  // and r.
  SysHeadlessOptions options;
  options.us_per_clock_read = 1;
  Start_Test_Game(options);
  for (const Kind& kind : Stamped_Kinds()) *kind.stamp = 0;
  timern = timerr = 0;
  Set_Clock(100);
  Update_Ticks();

  const double start = 100;
  int reading = 0;
  for (const Kind& kind : Stamped_Kinds()) {
    SCOPED_TRACE(kind.name);
    EXPECT_DOUBLE_EQ(*kind.elapsed, start + reading * 1e-6);
    EXPECT_DOUBLE_EQ(*kind.stamp, start + (reading + 1) * 1e-6);
    reading += 2;
  }
  EXPECT_DOUBLE_EQ(timerxn, start + reading * 1e-6);
  EXPECT_DOUBLE_EQ(timerxr, start + (reading + 1) * 1e-6);
  EXPECT_EQ(timern, 0) << "only the amoeba's growth and a level start stamp n";
  EXPECT_EQ(timerr, 0) << "only a life loss stamps r";
}

TEST_F(TickPassTest, APeriodExceededRestampsAPeriodReachedStaysDueForTheRules) {
  struct Case {
    char kind;
    double clock;    // seconds of uptime at the pass
    double elapsed;  // since the stamp
    bool restamped;  // by the tick pass: more than a period
    bool due;        // for the rules: at least a period
  };
  const Case cases[] = {
      // kind clock   elapsed                 restamped due
      {'l', 4096, 0.5, false, true},  // exactly a period: due in two frames running
      {'l', 4096, 0.5 + 1e-6, true, true},
      {'l', 4096, 0.5 - 1e-6, false, false},
      {'c', 4096, 0.05 + 1e-6, true, true},
      {'c', 4096, 0.05 - 1e-6, false, false},
      {'a', 4096, 1 / 12.0 + 1e-6, true, true},
      {'p', 4096, 0.2 - 1e-6, false, false},
      // 0.1 as stored is a little more than a tenth: a period just under 10 s.
      {'i', 1, 1 / static_cast<double>(0.1f), false, true},
      {'i', 4096, 9.9999999, true, true},
      {'m', 4096, 10, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " after " << c.elapsed << " s");
    const Kind* kind = nullptr;
    for (const Kind& k : Stamped_Kinds()) {
      if (k.name == c.kind) kind = &k;
    }
    ASSERT_NE(kind, nullptr);
    Set_Clock(c.clock);
    for (const Kind& k : Stamped_Kinds()) *k.stamp = MyGetTime();  // nothing else due
    *kind->stamp = MyGetTime() - c.elapsed;
    const double stamp = *kind->stamp;

    Update_Ticks();

    EXPECT_NEAR(*kind->elapsed, c.elapsed, 1e-9);
    EXPECT_EQ(*kind->stamp, c.restamped ? MyGetTime() : stamp);
    EXPECT_EQ(Is_Due(*kind->elapsed, *kind->wait), c.due);
    for (const Kind& k : Stamped_Kinds()) {
      if (&k != kind) {
        EXPECT_EQ(*k.elapsed, 0) << k.name;
      }
    }
  }
}

TEST_F(TickPassTest, AKindRestampedInOneFrameIsDueForTheRulesOfTheNextFrameOnly) {
  Set_Clock(5000);
  timere = 5000 - 0.11;  // boulders, 10 per second
  Update_Ticks();        // frame F finds the period exceeded and restamps
  EXPECT_TRUE(Is_Due(timerxe, waite)) << "the rules of frame F+1 read this";
  Advance_Clock(1 / 30.0);
  Update_Ticks();
  EXPECT_FALSE(Is_Due(timerxe, waite)) << "and those of frame F+2 this";
}

TEST_F(TickPassTest, DelaysAreComparedAsTheirOwnRules) {
  // The respawn waits for more than 4 s; the amoeba's stall clock is compared
  // with its 180 s itself, not with a period.
  EXPECT_EQ(1.0 / waitr, 4.0);
  EXPECT_EQ(waitn, 180.0f);
  Set_Clock(5000);
  timern = 5000 - 180.5;
  timerr = 5000 - 4;
  Update_Ticks();
  EXPECT_DOUBLE_EQ(timerxn, 180.5);
  EXPECT_DOUBLE_EQ(timerxr, 4.0);
}

TEST_F(TickPassTest, TimesKeepMicrosecondsAfterMonthsOfUptime) {
  // In single precision the clock would move in steps of 2 s here and every
  // rate above half a step per second would stall.
  const double uptime = 200 * 86400.0;
  Set_Clock(uptime);
  Update_Ticks();
  for (const Kind& kind : Stamped_Kinds()) EXPECT_EQ(*kind.stamp, uptime) << kind.name;
  Advance_Clock(0.034);
  Update_Ticks();
  EXPECT_NEAR(timerxo, 0.034, 1e-8);
  EXPECT_EQ(timero, MyGetTime()) << "butterfly animation, 30 per second, steps";
  EXPECT_NEAR(timerxc, 0.034, 1e-8);
  EXPECT_EQ(timerc, uptime) << "diamond animation, 20 per second, waits";
}

}  // namespace
