// fixture.cpp -- program-start state for tests, and boards as text rows.
#include "tests/brightvein/fixture.h"

#include <algorithm>
#include <filesystem>

// Built once on the first call and kept for the run; each entry gives a character and the
// inclusive range of tile codes it stands for, and '0' stands for code 0 itself.
const Legend& Tile_Legend() {
  static const Legend legend = {
      // ch  first                last
      {'#', TILE_STEEL, TILE_STEEL},
      {'.', TILE_DIRT, TILE_DIRT},
      {' ', TILE_SPACE, TILE_SPACE},
      {'w', TILE_WALL, TILE_WALL},
      {'o', TILE_BOULDER, TILE_BOULDER},
      {'*', TILE_DIAMOND, TILE_DIAMOND_LAST},
      {'P', TILE_PLAYER, TILE_PLAYER_BLINK_LAST},
      {'>', TILE_PLAYER_RIGHT, TILE_PLAYER_RIGHT_LAST},
      {'<', TILE_PLAYER_LEFT, TILE_PLAYER_LEFT_LAST},
      {'v', TILE_PLAYER_DOWN, TILE_PLAYER_DOWN_LAST},
      {'^', TILE_PLAYER_UP, TILE_PLAYER_UP_LAST},
      {'B', TILE_BUTTERFLY, TILE_BUTTERFLY_LAST},
      {'F', TILE_FIREFLY, TILE_FIREFLY_LAST},
      {'A', TILE_AMOEBA, TILE_AMOEBA_LAST},
      {'M', TILE_MAGIC_DORMANT, TILE_MAGIC_DORMANT},
      {'m', TILE_MAGIC_ACTIVE, TILE_MAGIC_ACTIVE_LAST},
      {'X', TILE_EXPLOSION, TILE_EXPLOSION_LAST},
      {'b', TILE_BUBBLE, TILE_BUBBLE},
      {'f', TILE_FOLLOWER, TILE_FOLLOWER_LAST},
      {'E', TILE_EXIT_OPEN, TILE_EXIT_OPEN},
      {'q', TILE_BLASTWALL, TILE_BLASTWALL},
      {'1', TILE_BLOCK1, TILE_BLOCK1},
      {'2', TILE_BLOCK2, TILE_BLOCK2},
      {'3', TILE_BLOCK3, TILE_BLOCK3},
      {'4', TILE_BLOCK4, TILE_BLOCK4},
      {'0', 0, 0},
  };
  return legend;
}

// Both begin() and end() come from the same static legend, because every call to Tile_Legend
// returns that one object, so the appended range is valid. The base entries follow the extras, so
// a caller's 'P' entry sits ahead of the built-in 'P'.
Legend Tile_Legend_With(std::initializer_list<LegendEntry> extra) {
  Legend legend(extra);
  legend.insert(legend.end(), Tile_Legend().begin(), Tile_Legend().end());
  return legend;
}

// Start_Up runs after the globals are zeroed, so whatever it sets survives the reset; the platform
// begins first so Start_Up finds it running.
void Reset_Brightvein(const SysHeadlessOptions& options) {
  SysHeadlessBegin(options);
  Reset_Globals();
  Start_Up();
}

void Reset_Globals() {
  // rules: board.cpp
  for (Layer* layer : {&a_SA, &b_SA, &c_SA, &d_SA, &e_SA, &m_SA, &n_SA}) *layer = Layer{};
  for (int16_t* counter :
       {&x_S,     &y_S,     &typ_x_S,    &typ_y_S,    &xstart_S, &ystart_S, &xziel_S,
        &yziel_S, &Meise_S, &lives_S,    &Daimonds_S, &exxit_S,  &level_S,  &rd_S,
        &mwall_S, &catd_S,  &growable_S, &amoebas_S,  &raz_S,    &laz_S,    &uaz_S,
        &daz_S,   &lmd_S,   &i_S,        &ii_S,       &q1_S,     &q2_S}) {
    *counter = 0;
  }
  // Rates are zeroed along with stamps and elapsed times; Start_Test_Game or the test must set any
  // rate a rule will use.
  for (double* tick :
       {&waita_D,   &timera_D,  &timerxa_D, &waitb_D,   &timerb_D,  &timerxb_D, &waitc_D,
        &timerc_D,  &timerxc_D, &waitd_D,   &timerd_D,  &timerxd_D, &waite_D,   &timere_D,
        &timerxe_D, &waitf_D,   &timerf_D,  &timerxf_D, &waitg_D,   &timerg_D,  &timerxg_D,
        &waith_D,   &timerh_D,  &timerxh_D, &waiti_D,   &timeri_D,  &timerxi_D, &waitj_D,
        &timerj_D,  &timerxj_D, &waitk_D,   &timerk_D,  &timerxk_D, &waitl_D,   &timerl_D,
        &timerxl_D, &waitm_D,   &timerm_D,  &timerxm_D, &waitn_D,   &timern_D,  &timerxn_D,
        &waito_D,   &timero_D,  &timerxo_D, &waitp_D,   &timerp_D,  &timerxp_D, &waitq_D,
        &timerq_D,  &timerxq_D, &waitr_D,   &timerr_D,  &timerxr_D, &waits_D,   &timers_D,
        &timerxs_D, &waitu_D,   &timeru_D,  &timerxu_D, &waitv_D,   &timerv_D,  &timerxv_D,
        &waitw_D,   &timerw_D,  &timerxw_D, &waity_D,   &timery_D,  &timerxy_D, &waitz_D,
        &timerz_D,  &timerxz_D, &waiaa_D,   &timeaa_D,  &timexaa_D, &waibb_D,   &timebb_D,
        &timexbb_D, &waiee_D,   &timeee_D,  &timexee_D, &waiff_D,   &timeff_D,  &timexff_D,
        &waigg_D,   &timegg_D,  &timexgg_D}) {
    *tick = 0;
  }

  // shell: frame_loop.cpp
  timedd_D = 0;
  zeit_D = 0;
  zeit2_D = 0;
  first_painted_S = 0;
  a_str = SysText();
  b_str = SysText();
  abort_S = 0;
  unr_S = 0;
  urz_S = 0;

  // shell: levels.cpp, level_file.cpp, editor.cpp
  z_S = 0;
  d_str = SysText();
  a_S = 0;

  // shell: keyboard, camera, menu
  pause_mode_S = 0;
  joker_S = 0;
  extrafive_S = 0;
  wahl_S = 0;
  menue_S = 0;

  // shell: drawing.cpp, display.cpp, camera.cpp
  Empty_Picture_Caches();
  for (double* value : {&xmz_D, &ymz_D, &xm2_D, &ym2_D, &emz_D, &emz2_D, &emz3_D, &emz4_D, &emz5_D,
                        &h1_D, &h2_D, &cx_D, &cy_D, &xdif_D, &ydif_D, &aa1_D, &aa2_D}) {
    *value = 0;
  }
  for (double& value : dx_DA) value = 0;
  for (double& value : dy_DA) value = 0;
  for (double& value : xdif_DA) value = 0;
  for (double& value : ydif_DA) value = 0;
  for (int16_t* counter : {&dirt_S, &d_S, &mitte_S, &f_S}) *counter = 0;
  for (int16_t& flag : dirt_SA) flag = 0;
}

void Start_Test_Game() {
  New_Game_State();
}

// Both layers receive the rows, so the board counts as committed. The scan uses each row's own
// length, so ragged rows work. Example: {"#.P*#"} at (0, 0) finds the player at column 2 and sets
// the player cell to (2, 0). With several player tiles, the last one in row order wins; with none,
// the player cell keeps its old value.
void Set_Board(const Picture& rows, int x0, int y0, const Legend& legend) {
  Set_Rows(a_SA, rows, x0, y0, legend);
  Set_Rows(b_SA, rows, x0, y0, legend);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    for (int col = 0; col < static_cast<int>(rows[static_cast<size_t>(row)].size()); ++col) {
      if (Is_Player(a_SA(x0 + col, y0 + row))) {
        typ_x_S = static_cast<int16_t>(x0 + col);
        typ_y_S = static_cast<int16_t>(y0 + row);
      }
    }
  }
}

// Only x 0..39 and y 0..21 are written; a chained assignment puts the same code into a_SA and
// b_SA. Cells outside that area keep what they held.
void Fill_Level(int16_t interior) {
  for (int x = 0; x <= 39; ++x) {
    for (int y = 0; y <= 21; ++y) {
      const bool frame = x == 0 || x == 39 || y == 0 || y == 21;
      a_SA(x, y) = b_SA(x, y) = frame ? TILE_STEEL : interior;
    }
  }
}

// '/' becomes '_' so a parameterized name such as Suite/0 stays one folder level. Any earlier
// contents are removed before the folder is recreated.
std::string Fresh_Test_Folder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "brightvein_tests" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

void New_Player_Game() {
  Reset_Brightvein();
  Start_Test_Game();
  Fill_Level(TILE_DIRT);
  // Meise_S is set to 100 directly, with no spawn sequence, and no player tile is placed; the test
  // puts one where it needs it.
  Set_Clock(10);
  Meise_S = 100;
}

void Start_Test_Level(int x, int y) {
  SysHeadlessOptions options;
  // 3600 s times 1e6 gives 3,600,000,000 µs of uptime at the start.
  options.start_us = static_cast<uint64_t>(kTestUptime * 1e6);
  Reset_Brightvein(options);
  Start_Test_Game();
  Fill_Level(TILE_DIRT);
  Set_Board({"P"}, x, y);
  // The start cell is set after Set_Board, which only moves the player cell.
  xstart_S = static_cast<int16_t>(x);
  ystart_S = static_cast<int16_t>(y);
  xziel_S = 30;
  yziel_S = 10;
  // Start_Level comes last, so it sees the finished board, the start cell and the exit cell.
  Start_Level();
}
