// board_test.cpp -- the layers' bounds, the tile classes, the game clock and
// the order of the elapsed-time update.
#include <string>

#include "tests/brightvein/fixture.h"

namespace {

using BoardTest = BrightveinTest;

// Each of the seven layers is read at the origin, a middle cell and the far corner (Layer::kMaxX,
// Layer::kMaxY). None of these reads may raise an alert, so the far corner counts as inside the
// bounds.
TEST_F(BoardTest, EveryLayerCellFromCornerToCornerStartsAtZero) {
  for (const Layer* layer : {&a_SA, &b_SA, &c_SA, &d_SA, &e_SA, &m_SA, &n_SA}) {
    EXPECT_EQ((*layer)(0, 0), 0);
    EXPECT_EQ((*layer)(40, 22), 0);
    EXPECT_EQ((*layer)(Layer::kMaxX, Layer::kMaxY), 0);
  }
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

// x is checked against a bound of 90 and y against 50. A case's index and bound are what the alert
// must name. At (90, 51), x sits on its bound and passes, so only y's 51 against 50 is reported.
TEST_F(BoardTest, IndexOutsideTheDeclaredBoundsEndsWithAnAlertNamingCallerLineIndexAndBound) {
  struct Case {
    int x, y;
    long index, bound;
  };
  const Case cases[] = {
      {-1, 0, -1, 90}, {91, 0, 91, 90},  {0, -1, -1, 50},
      {0, 51, 51, 50}, {90, 51, 51, 50}, {-32768, 5, -32768, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    // Alerts are cleared for each case so that exactly one can be expected.
    SysHeadlessClearAlerts();
    // The line of the lambda below must appear in the alert text. If the lambda moves off the next
    // line, this check fails.
    const int line = __LINE__ + 1;
    auto touch = [&] { return m_SA(c.x, c.y); };
    // A fatal alert ends the program by throwing SysProgramEnd with status 0. If the access
    // returns, no alert stopped it.
    try {
      touch();
      ADD_FAILURE() << "the access went through";
    } catch (const SysProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
    }
    ASSERT_EQ(SysHeadlessAlertCount(), 1);
    const SysAlertRecord& alert = SysHeadlessAlert(0);
    EXPECT_EQ(alert.title, "Array bounds error");
    EXPECT_TRUE(alert.fatal);
    EXPECT_NE(alert.text.find(std::to_string(line)), std::string::npos) << alert.text;
    EXPECT_NE(alert.text.find(std::to_string(c.index)), std::string::npos) << alert.text;
    EXPECT_NE(alert.text.find(std::to_string(c.bound)), std::string::npos) << alert.text;
  }
}

TEST(TileClasses, EdgesOfTheClassesTheRulesTest) {
  struct Case {
    int tile;
    bool player, magic_wall, explosion, amoeba;
  };
  // Each class is pinned by its first and last tile and the tiles just outside. Player covers
  // 200–219 and 506–510. Magic wall covers 520–523 and also 535, but not 524. Amoeba covers
  // 570–577, and explosion covers 8100–8107.
  const Case cases[] = {
      // tile  player magic  explosion amoeba
      {199, false, false, false, false},  {200, true, false, false, false},
      {219, true, false, false, false},   {220, false, false, false, false},
      {505, false, false, false, false},  {506, true, false, false, false},
      {510, true, false, false, false},   {511, false, false, false, false},
      {519, false, false, false, false},  {520, false, true, false, false},
      {523, false, true, false, false},   {524, false, false, false, false},
      {535, false, true, false, false},   {569, false, false, false, false},
      {570, false, false, false, true},   {577, false, false, false, true},
      {578, false, false, false, false},  {8099, false, false, false, false},
      {8100, false, false, true, false},  {8107, false, false, true, false},
      {8108, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    EXPECT_EQ(Is_Player(c.tile), c.player);
    EXPECT_EQ(Is_Magic_Wall(c.tile), c.magic_wall);
    EXPECT_EQ(Is_Explosion(c.tile), c.explosion);
    EXPECT_EQ(Is_Amoeba(c.tile), c.amoeba);
  }
}

TEST_F(BoardTest, GameClockReadsBothWordsOfTheMicrosecondCounter) {
  struct Case {
    uint64_t us;
    double seconds;
  };
  // 0x1'0000'0005 µs is 4294967301 µs, or 4294.967301 s. That value is only reached if the high
  // 32-bit word is combined with the low one.
  const Case cases[] = {
      {0, 0.0},
      {1'500'000, 1.5},
      {0xFFFF'FFFFull, 4294.967295},       // the low word full
      {0x1'0000'0005ull, 4294.967301},     // past it: an uptime of over 71 minutes
      {0x20'0000'0000ull, 137438.953472},  // days of uptime
  };
  for (const Case& c : cases) {
    SysHeadlessSetClock(c.us);
    EXPECT_NEAR(MyGetTime(), c.seconds, 1e-7) << c.us;
  }
}

TEST_F(BoardTest, UpdateTicksTakesAFreshReadingForEachKindInItsOrder) {
  SysHeadlessOptions options;
  options.start_us = 50'000'000;
  // The clock starts at 50 s and advances 1 µs on every read, so each kind's reading differs from
  // the one before.
  options.us_per_clock_read = 1;
  Reset_Brightvein(options);
  // Kinds read live by their users have no elapsed time to refresh.
  double* const live[] = {&timerxi_D, &timerxw_D, &timerxz_D, &timexee_D, &timexff_D, &timexgg_D};
  // The -7 sentinel shows that Update_Ticks leaves these kinds alone.
  for (double* elapsed : live) *elapsed = -7;
  // With r's stamp at 20 s, its elapsed time reads 20 s less than the others.
  timerr_D = 20;

  Update_Ticks();

  // This is the update order, not the alphabet: o and p come before n, and r before q.
  const double* const order[] = {
      &timerxa_D, &timerxb_D, &timerxc_D, &timerxd_D, &timerxe_D, &timerxf_D,
      &timerxg_D, &timerxh_D, &timerxj_D, &timerxk_D, &timerxl_D, &timerxm_D,
      &timerxo_D, &timerxp_D, &timerxn_D, &timerxr_D, &timerxq_D, &timerxs_D,
      &timerxu_D, &timerxv_D, &timerxy_D, &timexaa_D, &timexbb_D,
  };
  EXPECT_NEAR(timerxa_D, 50.0, 1e-4);
  // Stamps are all 0 but r's, which sits 20 s back; each later kind's
  // reading is one microsecond later.
  for (size_t k = 1; k < std::size(order); ++k) {
    // Adding r's 20 s back lets it be compared like the kinds stamped at 0.
    const double previous = *order[k - 1] + (order[k - 1] == &timerxr_D ? 20 : 0);
    const double current = *order[k] + (order[k] == &timerxr_D ? 20 : 0);
    EXPECT_NEAR(current - previous, 1e-6, 1e-8) << "kind number " << k;
  }
  for (double* elapsed : live) EXPECT_EQ(*elapsed, -7);
}

}  // namespace
