// drawing.cpp -- every picture of the game goes through here: board cells
// through the camera (Pic), space under a growing amoeba, whole pictures at
// fixed places (Spr), the frame pieces, the clip and the window refresh.
// Each routine renders a picture once into its own offscreen image and from
// then on only copies that image.
#include <algorithm>
#include <iterator>

#include "brightvein/shell/shell.h"

PictureCache Pic_Cache;
PictureCache Paint_Space_Cache;
PictureCache Spr_Cache;
PictureCache Pic2_Cache;

double xmz_D, ymz_D, xm2_D, ym2_D;
double emz_D, emz2_D, emz3_D, emz4_D, emz5_D;

namespace {

// The size of every image of Pic and Paint_Space, and the source of their
// copies.
constexpr SysRect sSourceRect{0, 0, 32, 32};

// A rectangle edge: truncated toward zero to a 16-bit integer. Beyond 16
// bits it stays at the limit, so a rectangle without area keeps none.
int16_t Edge(double v) {
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

SysRect Cell_Rect(double left, double top, double right, double bottom) {
  return SysRect{Edge(left), Edge(top), Edge(right), Edge(bottom)};
}

// emz3_D by the bubble's wobble m = 0..5; any other m leaves it.
constexpr double kBubbleSideInset[] = {5, 4, 3, 2, 1, 0};

// Background's frame set by level.
struct FrameSet {
  int16_t levels[4];
  int16_t base;
};
constexpr FrameSet kFrameSets[] = {
    // levels          base
    {{2, 6, 10, 14}, 6003},
    {{3, 7, 11, 15}, 6006},
    {{4, 8, 12, 16}, 6009},
};
constexpr int16_t kFrameSetOther = 6000;  // 1, 5, 9, 13 and the level file's 0

}  // namespace

SysImage* Cached_Picture(PictureCache& cache, int picture, int w, int h,
                         std::source_location where) {
  if (static_cast<unsigned>(picture) >= static_cast<unsigned>(kPictureSlots)) [[unlikely]]
    SysRangeError(static_cast<int>(where.line()), picture, kPictureSlots - 1);
  SysImage*& slot = cache.sGWorld_A[picture];
  if (slot == nullptr) {
    slot = SysNewImage(w, h);
    // A number without a picture keeps its blank image; nothing is said.
    static_cast<void>(SysRenderPicture(slot, picture));
  }
  return slot;
}

void Empty_Picture_Caches() {
  for (PictureCache* cache : {&Pic_Cache, &Paint_Space_Cache, &Spr_Cache, &Pic2_Cache}) {
    for (SysImage*& slot : cache->sGWorld_A) {
      SysDisposeImage(slot);
      slot = nullptr;
    }
  }
}

void Pic(int16_t tile, int16_t x, int16_t y) {
  // The view pans by less than the camera moves: a fraction of it.
  xmz_D = 32.0 * x + (93 - h1_D) + h1_D / 2.7234;
  if (xmz_D > 640 || xmz_D < 0) return;
  ymz_D = 32.0 * y + (95 - h2_D) + h2_D / 3.52;
  if (ymz_D > 384 || ymz_D < 0) return;
  xm2_D = xmz_D + 32;
  ym2_D = ymz_D + 32;

  // The insets belong to the scan cell, whichever cell is drawn.
  const int m = m_SA(x_S, y_S);
  emz2_D = m;
  emz4_D = m;
  emz5_D = (m > 32 || m < 0) ? 0 : m;
  if (m >= 0 && m <= 5) emz3_D = kBubbleSideInset[m];

  if (emz5_D > 0 || emz4_D > 0 || emz3_D > 0 || emz2_D > 0 || emz_D > 0) {
    SysColor(7);
    SysBox(Edge(xmz_D), Edge(ymz_D), Edge(xm2_D), Edge(ym2_D), 1);
  }

  int picture = tile;
  if (tile == TILE_MAGIC_DORMANT) picture = TILE_WALL;
  if (tile == TILE_SPACE) picture = PIC_SPACE;
  const SysImage* image = Cached_Picture(Pic_Cache, picture, 32, 32);

  SysRect dst;
  if (picture == TILE_BUBBLE) {
    dst = Cell_Rect(xmz_D + emz3_D, ymz_D + emz_D + emz2_D, xm2_D - emz3_D, ym2_D - emz2_D);
  } else if (Is_Amoeba(picture)) {
    Paint_Space();
    dst = Cell_Rect(xmz_D + emz4_D, ymz_D + emz4_D, xm2_D - emz4_D, ym2_D - emz4_D);
  } else if (Is_Follower(picture)) {
    dst = Cell_Rect(xmz_D + emz5_D, ymz_D + emz5_D, xm2_D - emz5_D, ym2_D - emz5_D);
  } else if (Is_Diamond(picture)) {
    dst = Cell_Rect(xmz_D, ymz_D + emz_D, xm2_D, ym2_D);
  } else {
    dst = Cell_Rect(xmz_D, ymz_D, xm2_D, ym2_D);
  }
  MyCopyBits(image, sSourceRect, dst);
}

void Paint_Space() {
  const SysImage* image = Cached_Picture(Paint_Space_Cache, PIC_SPACE, 32, 32);
  MyCopyBits(image, sSourceRect, Cell_Rect(xmz_D, ymz_D, xm2_D, ym2_D));
}

// Scaled only once, when the picture is rendered at the size of its first
// request; every draw after that is a copy one to one.
void Spr(int16_t picture, int16_t x, int16_t y, int16_t w, int16_t h) {
  const SysImage* image = Cached_Picture(Spr_Cache, picture, w, h);
  MyCopyBits(image, SysRect{0, 0, w, h}, SysRect{x, y, x + w, y + h});
}

// The images are never drawing targets, so every copy goes into the current
// window: the game window in play, the editor's in the editor.
void MyCopyBits(const SysImage* image, SysRect src, SysRect dst) {
  SysCopyImage(image, src, dst);
}

void Clip(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  SysClip(SysRect{left, top, right, bottom});
}

// Until the level has been drawn once, nothing reaches the screen.
void Refresh() {
  if (first_painted_S == 0) return;
  Clip(32, 32, 640, 384);
  SysFlush();
}

// The pieces overlap the play area's margins and reach past the window;
// the cells drawn afterwards cover them wherever the level lies.
void Background() {
  int16_t base = kFrameSetOther;
  for (const FrameSet& set : kFrameSets) {
    if (std::find(std::begin(set.levels), std::end(set.levels), level_S) != std::end(set.levels))
      base = set.base;
  }
  Clip(0, 0, 672, 416);
  Spr(base, 0, 0, 672, 95);                               // top
  Spr(static_cast<int16_t>(base + 1), 0, 338, 672, 85);   // bottom
  Spr(static_cast<int16_t>(base + 2), 0, 95, 95, 251);    // left
  Spr(static_cast<int16_t>(base + 2), 602, 95, 95, 251);  // right, the same picture
  Clip(32, 32, 640, 384);
}
