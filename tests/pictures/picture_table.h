// picture_table.h -- what the picture tests share: the numbers and sizes each
// game draws, where the build put the sets, and a small PNG reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A decoded picture, 8-bit RGBA; rgba is empty when the file could not be read.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

std::vector<uint8_t> ReadFile(const std::string& path);
// Decodes an 8-bit RGBA, non-interlaced PNG (any row filters).
Image Decode(const std::vector<uint8_t>& bytes);
// <bin>/<game>_pictures/<number>.png
std::string PicturePath(const std::string& game, int number);

// What each game draws, and at what size.
struct Drawn {
  int first, last;  // a run of picture numbers
  int w, h;
};

// Brightvein: every tile code of its board and the pictures that never
// stand in the board, at the sizes its drawing routines ask for.
inline constexpr Drawn kBrightveinDrawn[] = {
    {100, 107, 32, 32},    // diamond
    {150, 150, 32, 32},    // bubble
    {200, 219, 32, 32},    // walking right, left, down, up
    {250, 250, 608, 352},  // title
    {260, 260, 32, 32},    // open exit
    {270, 270, 608, 352},  // menu
    {300, 307, 32, 32},    // butterfly
    {500, 500, 32, 32},    // boulder
    {505, 505, 32, 32},    // steel wall, also the menu cursor
    {506, 510, 32, 32},    // standing, blink
    {511, 511, 32, 32},    // dirt
    {513, 513, 32, 32},    // wall and dormant magic wall
    {520, 523, 32, 32},    // active magic wall
    {570, 577, 32, 32},    // amoeba
    {724, 731, 32, 32},    // firefly
    {4000, 4003, 32, 32},  // ornamental blocks
    {5000, 5008, 32, 32},  // boulder with dirt around it
    {5010, 5017, 32, 32},  // follower
    {6000, 6000, 672, 95}, {6001, 6001, 672, 85}, {6002, 6002, 95, 251},  // frame set 1
    {6003, 6003, 672, 95}, {6004, 6004, 672, 85}, {6005, 6005, 95, 251},  // frame set 2
    {6006, 6006, 672, 95}, {6007, 6007, 672, 85}, {6008, 6008, 95, 251},  // frame set 3
    {6009, 6009, 672, 95}, {6010, 6010, 672, 85}, {6011, 6011, 95, 251},  // frame set 4
    {7000, 7007, 32, 32},                                                 // dirt edges
    {7010, 7010, 32, 32},                                                 // blast wall
    {8000, 8005, 32, 32},  // sparkle phases, empty space
    {8100, 8107, 32, 32},  // explosion
    {9000, 9039, 15, 16},  // four digit sets
};

// Rubblerun: its tiles (space is a black box, no picture) and the title,
// all drawn at their natural size.
inline constexpr Drawn kRubblerunDrawn[] = {
    {100, 107, 32, 32},    // diamond
    {200, 215, 32, 32},    // walking right, left
    {250, 250, 608, 352},  // title
    {260, 260, 32, 32},    // open exit
    {300, 307, 32, 32},    // butterfly
    {500, 500, 32, 32},    // boulder
    {505, 511, 32, 32},    // steel, standing, blink, dirt
    {513, 513, 32, 32},    // wall and dormant magic wall
    {520, 534, 32, 32},    // magic wall, firefly, explosion, amoeba
};
