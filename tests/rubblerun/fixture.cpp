// fixture.cpp -- program-start state for tests, and boards as text rows.
#include "tests/rubblerun/fixture.h"

// The legend is a function-local static built on the first call, and every later call returns the
// same object, so callers may keep the reference. Each entry pairs one character with a first and
// a last tile code, so one character can stand for a whole range, such as every diamond frame.
const Legend& Tile_Legend() {
  static const Legend legend = {
      // ch  first                 last
      {'X', TILE_STEEL, TILE_STEEL},
      {':', TILE_DIRT, TILE_DIRT},
      {'.', TILE_SPACE, TILE_SPACE},
      {'W', TILE_WALL, TILE_WALL},
      {'O', TILE_BOULDER, TILE_BOULDER},
      {'d', TILE_DIAMOND, TILE_DIAMOND_LAST},
      {'f', TILE_FIREFLY, TILE_FIREFLY_LAST},
      {'b', TILE_BUTTERFLY, TILE_BUTTERFLY_LAST},
      {'a', TILE_AMOEBA, TILE_AMOEBA_LAST},
      {'m', TILE_MAGIC_DORMANT, TILE_MAGIC_DORMANT},
      {'M', TILE_MAGIC_ACTIVE, TILE_MAGIC_ACTIVE_LAST},
      {'P', TILE_PLAYER, TILE_PLAYER_BLINK_LAST},
      {'>', TILE_PLAYER_RIGHT, TILE_PLAYER_RIGHT_LAST},
      {'<', TILE_PLAYER_LEFT, TILE_PLAYER_LEFT_LAST},
      {'E', TILE_EXIT_OPEN, TILE_EXIT_OPEN},
      {'x', TILE_EXPLOSION, TILE_EXPLOSION_LAST},
      {'0', TILE_NONE, TILE_NONE},
  };
  return legend;
}

// The extra entries go in first and the whole tile legend is appended after them, so a character
// or code given in extra comes before the default one; duplicates are kept, not removed.
Legend Tile_Legend_With(std::initializer_list<LegendEntry> extra) {
  Legend legend(extra);
  legend.insert(legend.end(), Tile_Legend().begin(), Tile_Legend().end());
  return legend;
}

// Start_Up runs last, so whatever it sets is not zeroed again by Reset_Globals.
void Reset_Rubblerun(const SysHeadlessOptions& options) {
  SysHeadlessBegin(options);
  Reset_Globals();
  Start_Up();
}

void Reset_Globals() {
  // board.cpp
  for (Layer* layer : {&a_SA, &b_SA, &c_SA, &d_SA, &m_SA, &n_SA}) *layer = Layer{};
  for (int16_t* counter :
       {&level_S,     &lives_S, &Meise_S, &Daimonds_S, &typ_x_S, &typ_y_S, &xstart_S, &ystart_S,
        &x_S,         &y_S,     &z_S,     &amoebas_S,  &catd_S,  &lmd_S,   &raz_S,    &laz_S,
        &keythresh_S, &unr_S,   &i_S,     &ii_S,       &q1_S,    &q2_S}) {
    *counter = 0;
  }
  a_str = SysText();
  urz = 0;
  for (float* wait : {&waita, &waitb, &waitc, &waitd, &waite, &waitf, &waitg, &waith, &waiti,
                      &waitj, &waitk, &waitl, &waitm, &waitn, &waito, &waitp, &waitr}) {
    *wait = 0;
  }
  // Both the stamps and their x partners go to 0; after Start_Test_Game a stamp of 0 lies 3600 s
  // back.
  for (double* time :
       {&timera,  &timerxa, &timerb,  &timerxb, &timerc,  &timerxc, &timerd,  &timerxd, &timere,
        &timerxe, &timerf,  &timerxf, &timerg,  &timerxg, &timerh,  &timerxh, &timeri,  &timerxi,
        &timerj,  &timerxj, &timerk,  &timerxk, &timerl,  &timerxl, &timerm,  &timerxm, &timern,
        &timerxn, &timero,  &timerxo, &timerp,  &timerxp, &timerr,  &timerxr}) {
    *time = 0;
  }

  // drawing.cpp, camera.cpp
  for (float* value : {&h1, &h2, &h3, &h4, &xdif, &ydif}) *value = 0;
  for (float& value : dx) value = 0;
  for (float& value : dy) value = 0;
}

void Set_Board(const Picture& rows, int x0, int y0, const Legend& legend) {
  Set_Rows(a_SA, rows, x0, y0, legend);
  Set_Rows(b_SA, rows, x0, y0, legend);
  // Each row is scanned to its own length. With two player characters the last one in row order
  // sets the player cell, and with none the player cell keeps its old value.
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    for (int col = 0; col < static_cast<int>(rows[static_cast<size_t>(row)].size()); ++col) {
      if (Is_Player(a_SA(x0 + col, y0 + row))) {
        typ_x_S = static_cast<int16_t>(x0 + col);
        typ_y_S = static_cast<int16_t>(y0 + row);
      }
    }
  }
}

// The chained assignment gives both layers the same tile; for example (0, 5) and (39, 21) become
// steel, and (1, 1) gets the interior tile.
void Fill_Level(int16_t interior) {
  for (int x = 0; x <= 39; ++x) {
    for (int y = 0; y <= 21; ++y) {
      const bool ring = x == 0 || x == 39 || y == 0 || y == 21;
      a_SA(x, y) = b_SA(x, y) = ring ? TILE_STEEL : interior;
    }
  }
}

void Start_Test_Game(const SysHeadlessOptions& options) {
  SysHeadlessOptions at_uptime = options;
  // Any start_us in options is replaced. 3600 s is 3,600,000,000 µs, which is past the range of a
  // 32-bit int, so the value is cast to 64 bits.
  at_uptime.start_us = static_cast<uint64_t>(kTestUptime * 1e6);
  Reset_Rubblerun(at_uptime);
  Start_Game();
}

namespace {

const SolidPictureFolder& Solid_Folder() {
  static const SolidPictureFolder folder(
      "rubblerun_solid",
      {{100, 107}, {200, 215}, {250, 250}, {260, 260}, {300, 307}, {500, 500}, {505, 535}});
  return folder;
}

}  // namespace

const std::string& Solid_Pictures() {
  return Solid_Folder().path;
}

int Picture_At(int x, int y) {
  return Solid_Folder().Picture_Of(SysHeadlessPixel(x, y));
}
