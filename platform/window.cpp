// window.cpp -- windows, drawing, pictures, offscreen images and alert boxes
// on SDL2. Drawing always goes into a buffer of our own; the headless mode
// uses the same drawing code and simply has no SDL window.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal.h"

// An offscreen image: 32-bit pixels 0xAARRGGBB, always opaque.
struct SysImage {
  int w = 0;
  int h = 0;
  // Owns the w * h pixels row by row with a stride of w; SysNewImage gives an empty image one
  // pixel so this is never null.
  std::unique_ptr<uint32_t[]> px;
};

using namespace sys;

namespace {

// ---------------------------------------------------------------------------
// Pixels: rectangles, fills and copies on 32-bit buffers.
// ---------------------------------------------------------------------------

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr int kMaxSide = 8192;  // the widest window or image
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A view of a pixel buffer that it does not own: pixel (x, y) is px[y * w + x].
struct Canvas {
  uint32_t* px;
  int w;
  int h;
};

// The part of r that lies inside the clip and the canvas, as half-open ranges.
struct Span {
  // Half-open: columns x0 to x1 - 1 and rows y0 to y1 - 1 are drawn.
  int x0, y0, x1, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Intersects r, the clip and the canvas. For example r {-5, 10, 50, 60}, clip {0, 0, 40, 100} and
// a 30 by 30 canvas give x 0 to 30 and y 10 to 30.
Span Visible(const SysRect& r, const SysRect& clip, const Canvas& c) {
  return {std::max({r.left, clip.left, 0}), std::max({r.top, clip.top, 0}),
          std::min({r.right, clip.right, c.w}), std::min({r.bottom, clip.bottom, c.h})};
}

// Right and bottom are exclusive: a rect {2, 2, 4, 3} fills two pixels of one row.
void Fill(const Canvas& c, const SysRect& r, const SysRect& clip, uint32_t color) {
  const Span s = Visible(r, clip, c);
  if (s.empty()) return;
  for (int y = s.y0; y < s.y1; ++y)
    std::fill_n(c.px + static_cast<long>(y) * c.w + s.x0, s.x1 - s.x0, color);
}

// Mixes each of the three colour channels by the source alpha, rounded to nearest, and the result
// is always opaque. With alpha 128, a source channel of 255 over 0 gives (255 * 128 + 127) / 255 =
// 128.
uint32_t Blend(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  uint32_t out = kOpaque;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t s = (src >> shift) & 255;
    const uint32_t d = (dst >> shift) & 255;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// Copies src of the source pixels into dst of the canvas, scaled to fit
// (nearest pixel, sampled at pixel centres), under the clip. Opaque, or
// blended by the source's alpha.
void Copy(const uint32_t* spx, int sw, int sh, const SysRect& src, const Canvas& c,
          const SysRect& dst, const SysRect& clip, bool blend) {
  // Sizes are taken in long long so that extreme rect coordinates cannot overflow the subtraction.
  const long long srcW = static_cast<long long>(src.right) - src.left;
  const long long srcH = static_cast<long long>(src.bottom) - src.top;
  const long long dstW = static_cast<long long>(dst.right) - dst.left;
  const long long dstH = static_cast<long long>(dst.bottom) - dst.top;
  if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0 || sw <= 0 || sh <= 0) return;
  Span s = Visible(dst, clip, c);
  // Same size: each destination pixel maps to the source pixel offset by (dx, dy), so rows can be
  // copied whole.
  if (srcW == dstW && srcH == dstH) {
    // One to one: rows at a time, and only where the source has pixels.
    const long long dx = static_cast<long long>(dst.left) - src.left;
    const long long dy = static_cast<long long>(dst.top) - src.top;
    // The span is further cut to where the shifted source image has pixels, so from never reads
    // outside spx even when src reaches past the image.
    s.x0 = static_cast<int>(std::max<long long>(s.x0, dx));
    s.x1 = static_cast<int>(std::min<long long>(s.x1, dx + sw));
    s.y0 = static_cast<int>(std::max<long long>(s.y0, dy));
    s.y1 = static_cast<int>(std::min<long long>(s.y1, dy + sh));
    if (s.empty()) return;
    const int n = s.x1 - s.x0;
    for (int y = s.y0; y < s.y1; ++y) {
      const uint32_t* from = spx + (y - dy) * sw + (s.x0 - dx);
      uint32_t* to = c.px + static_cast<long>(y) * c.w + s.x0;
      if (!blend) {
        std::memcpy(to, from, static_cast<size_t>(n) * sizeof(uint32_t));
      } else {
        for (int i = 0; i < n; ++i) to[i] = Blend(from[i], to[i]);
      }
    }
    return;
  }
  // Scaled: a destination pixel x takes the source column src.left + ((2 * (x - dst.left) + 1) *
  // srcW) / (2 * dstW). Two source columns drawn into four give 0, 0, 1, 1.
  if (s.empty()) return;
  // The source column of every visible destination column, worked out once.
  int columns[kMaxSide];
  // Starting x0 past x1 leaves the row loops empty when no visible column has a source pixel;
  // otherwise x0 to x1 is the narrowest run that holds every usable column.
  int x0 = s.x1;
  int x1 = s.x0;
  // The span is at most as wide as the canvas, which is at most kMaxSide, so columns is never
  // overrun.
  for (int x = s.x0; x < s.x1; ++x) {
    const long long sx =
        src.left + ((2 * (x - static_cast<long long>(dst.left)) + 1) * srcW) / (2 * dstW);
    const bool inside = sx >= 0 && sx < sw;
    // -1 marks a column whose source falls outside the image; the row loops skip it and leave the
    // canvas pixel as it was.
    columns[x - s.x0] = inside ? static_cast<int>(sx) : -1;
    if (inside) {
      x0 = std::min(x0, x);
      x1 = x + 1;
    }
  }
  for (int y = s.y0; y < s.y1; ++y) {
    const long long sy =
        src.top + ((2 * (y - static_cast<long long>(dst.top)) + 1) * srcH) / (2 * dstH);
    // Rows whose source row falls outside the image are left untouched, like columns marked -1.
    if (sy < 0 || sy >= sh) continue;
    const uint32_t* row = spx + sy * sw;
    uint32_t* to = c.px + static_cast<long>(y) * c.w;
    const int* from = columns + (x0 - s.x0);
    if (!blend) {
      for (int x = x0; x < x1; ++x, ++from) {
        if (*from >= 0) to[x] = row[*from];
      }
    } else {
      for (int x = x0; x < x1; ++x, ++from) {
        if (*from >= 0) to[x] = Blend(row[*from], to[x]);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------

struct Window {
  bool open = false;
  // The number the program gave in SysWindow, used to find the window again for closing.
  int id = 0;
  SDL_Window* sdl = nullptr;
  SDL_Surface* surface = nullptr;  // the buffer as SDL sees it
  // Where the window has no surface of its own (a screen of 30 bits, a
  // Wayland session): the buffer goes to the screen through these.
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // The window's own buffer of w * h pixels: surface and texture only read it, and all drawing and
  // read-back go here.
  std::unique_ptr<uint32_t[]> px;
  int w = 0;
  int h = 0;
  char title[256] = {};
  // Every draw is cut to this rect as well as to the window's edges.
  SysRect clip;
  Canvas canvas() const { return {px.get(), w, h}; }
};

constexpr int kMaxWindows = 4;
// Four slots: a fifth window takes the place of the one in the first slot.
Window gWindows[kMaxWindows];
// The window that drawing, flushes and read-back act on; null before any SysWindow and after its
// window is closed.
Window* gCurrent = nullptr;

uint32_t gPen = kOpaque;  // black
bool gDirty = false;      // drawn since the last real flush
// False until the first real flush, so the first SysFlush always reaches the screen.
bool gFlushedOnce = false;
uint64_t gLastFlushUs = 0;
// These two counts change nowhere but here and in ResetWindows, and FlushCount and RenderCount
// read them back.
int gFlushCount = 0;
int gRenderCount = 0;

void CloseWindow(Window& w) {
  if (w.texture != nullptr) SDL_DestroyTexture(w.texture);
  if (w.renderer != nullptr) SDL_DestroyRenderer(w.renderer);
  if (w.sdl != nullptr) SDL_DestroyWindow(w.sdl);
  // The surface is freed before the assignment below releases px, since the surface points into
  // px.
  if (w.surface != nullptr) SDL_FreeSurface(w.surface);
  if (gCurrent == &w) gCurrent = nullptr;
  w = Window();
}

// The bookkeeping is done even with no SDL window, so headless runs count flushes the same way.
void RealFlush(uint64_t now) {
  gLastFlushUs = now;
  gFlushedOnce = true;
  gDirty = false;
  ++gFlushCount;
  if (gCurrent == nullptr || gCurrent->sdl == nullptr) return;
  Window& w = *gCurrent;
  if (w.texture != nullptr) {
    const SDL_Rect whole{0, 0, w.w, w.h};
    // The whole buffer goes up each time, with a row pitch of w * 4 bytes.
    SDL_UpdateTexture(w.texture, nullptr, w.px.get(), w.w * 4);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, &whole);
    SDL_RenderPresent(w.renderer);
    return;
  }
  SDL_Surface* screen = SDL_GetWindowSurface(w.sdl);
  if (screen == nullptr) return;
  SDL_BlitSurface(w.surface, nullptr, screen, nullptr);
  SDL_UpdateWindowSurface(w.sdl);
}

// Opens the window unseen and finds how to draw on it before it shows: its
// own surface where SDL knows the screen's pixels (the quick start), else a
// renderer and a streaming texture. A window that neither can draw would stay
// black for good, so the program says so and ends instead.
void OpenOnScreen(Window& w) {
  HeldErrors held;
  w.sdl = SDL_CreateWindow(w.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w.w, w.h,
                           SDL_WINDOW_HIDDEN);
  if (w.sdl == nullptr) {
    held.Release();
    StartFailed("cannot open the window \"" + Shown(w.title) + "\" (" + Shown(SDL_GetError()) +
                ")");
  }
  if (SDL_GetWindowSurface(w.sdl) == nullptr) {
    // Kept now, as the renderer calls below replace SDL's last error message.
    const std::string noSurface =
        SDL_GetError()[0] != '\0' ? Shown(SDL_GetError()) : std::string("no window surface");
    w.renderer = SDL_CreateRenderer(w.sdl, -1, 0);
    if (w.renderer != nullptr) {
      w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, w.w, w.h);
    }
    if (w.texture == nullptr) {
      const std::string noRenderer = Shown(SDL_GetError());
      held.Release();
      StartFailed("the window cannot be drawn on this display (" + DisplayInUse() + ": " +
                  noSurface + ", and no renderer: " + noRenderer + ")");
    }
  }
  held.Release();
  // Shown only once a way of drawing on it exists, so it never appears without one.
  SDL_ShowWindow(w.sdl);
}

// ---------------------------------------------------------------------------
// Pictures: picture n is <n>.png in the picture folder, loaded once.
// ---------------------------------------------------------------------------

struct Picture {
  int w = 0;
  int h = 0;
  bool alpha = false;  // some pixel is not opaque: drawn blended
  std::unique_ptr<uint32_t[]> px;
};

constexpr int kMaxPicture = 33000;
enum : uint8_t { kUnknown, kMissing, kLoaded };
// Tells a missing file from one not yet tried, so a missing picture is looked for once, until
// ResetWindows.
uint8_t gPictureState[kMaxPicture + 1] = {};
std::unique_ptr<Picture> gPictures[kMaxPicture + 1];

std::unique_ptr<Picture> LoadPicture(int n) {
  if (gPictureFolder.empty()) return nullptr;
  PictureData file;
  if (!ReadPicture(gPictureFolder + "/" + std::to_string(n) + ".png", file)) return nullptr;
  auto pic = std::make_unique<Picture>();
  pic->w = file.w;
  pic->h = file.h;
  pic->px = std::move(file.px);
  // Counted in size_t so w * h cannot overflow an int; one pixel that is not opaque makes the
  // whole picture drawn blended.
  const size_t count = static_cast<size_t>(pic->w) * pic->h;
  for (size_t i = 0; i < count; ++i) pic->alpha |= (pic->px[i] >> 24) != 255;
  return pic;
}

const Picture* GetPicture(int n) {
  // Numbers outside 0 to kMaxPicture are never loaded or cached and count as missing.
  if (n < 0 || n > kMaxPicture) return nullptr;
  if (gPictureState[n] == kUnknown) {
    gPictures[n] = LoadPicture(n);
    gPictureState[n] = gPictures[n] ? kLoaded : kMissing;
  }
  return gPictures[n].get();
}

// Every image made and not yet disposed of: the list owns them, so an image
// the program keeps to its end is still owned there.
std::vector<std::unique_ptr<SysImage>> gImages;

}  // namespace

// ---------------------------------------------------------------------------
// Windows and drawing
// ---------------------------------------------------------------------------

void SysWindow(int id, const char* title, SysRect rect, int kind) {
  (void)kind;  // both kinds open at a fixed size here; SysWindowLimits decides
  // A window that reuses an id replaces the old one; if all four slots are still open the first is
  // closed and reused.
  for (Window& w : gWindows) {
    if (w.open && w.id == id) CloseWindow(w);
  }
  Window* slot = &gWindows[0];
  for (Window& w : gWindows) {
    if (!w.open) {
      slot = &w;
      break;
    }
  }
  if (slot->open) CloseWindow(*slot);
  Window& w = *slot;
  w.open = true;
  w.id = id;
  // A size of zero or less becomes 1, so the buffer always has a pixel.
  w.w = std::clamp(rect.right - rect.left, 1, kMaxSide);
  w.h = std::clamp(rect.bottom - rect.top, 1, kMaxSide);
  std::snprintf(w.title, sizeof w.title, "%s", title != nullptr ? title : "");
  w.px = std::make_unique<uint32_t[]>(static_cast<size_t>(w.w) * w.h);
  std::fill_n(w.px.get(), static_cast<size_t>(w.w) * w.h, kWhite);
  // The surface wraps px with SDL's ARGB layout, matching 0xAARRGGBB; with blending off, a blit
  // copies pixels as they are.
  w.surface = SDL_CreateRGBSurfaceWithFormatFrom(w.px.get(), w.w, w.h, 32, w.w * 4,
                                                 SDL_PIXELFORMAT_ARGB8888);
  if (w.surface != nullptr) SDL_SetSurfaceBlendMode(w.surface, SDL_BLENDMODE_NONE);
  w.clip = {0, 0, w.w, w.h};
  gCurrent = &w;
  gDirty = true;
  // Headless runs keep the buffer and its drawing but open no SDL window, so RealFlush returns
  // early for them.
  if (gHeadless) return;
  OpenOnScreen(w);
}

void SysWindowLimits(int maxW, int maxH, int minW, int minH) {
  if (gCurrent == nullptr || gCurrent->sdl == nullptr) return;
  // Values below 1 are raised to 1; the window can be resized only when the maximum differs from
  // the minimum.
  SDL_SetWindowMinimumSize(gCurrent->sdl, std::max(minW, 1), std::max(minH, 1));
  SDL_SetWindowMaximumSize(gCurrent->sdl, std::max(maxW, 1), std::max(maxH, 1));
  SDL_SetWindowResizable(gCurrent->sdl, (maxW != minW || maxH != minH) ? SDL_TRUE : SDL_FALSE);
}

void SysWindowClose(int id) {
  for (Window& w : gWindows) {
    if (w.open && w.id == id) CloseWindow(w);
  }
}

void SysCls() {
  if (gCurrent == nullptr) return;
  // With drawing off nothing is painted, yet the window counts as drawn and the flush still runs.
  if (!gDraw) {
    gDirty = true;
    SysFlush();
    return;
  }
  // Whitens the whole window, but only inside the clip.
  Fill(gCurrent->canvas(), {0, 0, gCurrent->w, gCurrent->h}, gCurrent->clip, kWhite);
  gDirty = true;
  SysFlush();
}

void SysFlush() {
  if (gCurrent == nullptr) return;
  const uint64_t now = NowUs();
  // After the first real flush a call does nothing while the clock has not gone back and
  // TicksPassed does not report 2 ticks since the last one; FlushIfDirty forces it.
  if (gFlushedOnce && now >= gLastFlushUs && !TicksPassed(gLastFlushUs, now, 2)) return;
  RealFlush(now);
}

void sys::FlushIfDirty() {
  if (gCurrent != nullptr && gDirty) RealFlush(NowUs());
}

void sys::ShowWindowAgain() {
  if (gCurrent != nullptr) RealFlush(NowUs());
}

void SysColor(int n) {
  static constexpr uint32_t kColors[] = {
      0xFFFFFF,  // 0 white
      0xFFFF00,  // 1 yellow
      0x00FF00,  // 2 green
      0x00FFFF,  // 3 cyan
      0x0000FF,  // 4 blue
      0xFF00FF,  // 5 magenta
      0xFF0000,  // 6 red
      0x000000,  // 7 black
  };
  // Any other n leaves the pen as it was. For example n = 6 sets 0xFFFF0000.
  if (n >= 0 && n < 8) gPen = kOpaque | kColors[n];
}

void SysRgbColor(int r, int g, int b) {
  // Channels run from 0 to 65535 and keep their high byte: 65535 gives 255 and 32768 gives 128.
  auto eight = [](int c) { return static_cast<uint32_t>(std::clamp(c, 0, 65535) >> 8); };
  gPen = kOpaque | eight(r) << 16 | eight(g) << 8 | eight(b);
}

void SysBox(int x1, int y1, int x2, int y2, int fill) {
  if (gCurrent == nullptr) return;
  // Corners may come in any order. The right and bottom edges are exclusive, so (10, 10, 20, 20)
  // draws its bottom row at y 19 and right column at x 19.
  const SysRect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  const Canvas c = gCurrent->canvas();
  const SysRect& clip = gCurrent->clip;
  gDirty = true;
  if (!gDraw) return;
  if (fill != 0) {
    Fill(c, r, clip, gPen);
    return;
  }
  // An outline is four strips one pixel thick; an empty rect draws nothing.
  if (r.right <= r.left || r.bottom <= r.top) return;
  Fill(c, {r.left, r.top, r.right, r.top + 1}, clip, gPen);
  Fill(c, {r.left, r.bottom - 1, r.right, r.bottom}, clip, gPen);
  Fill(c, {r.left, r.top, r.left + 1, r.bottom}, clip, gPen);
  Fill(c, {r.right - 1, r.top, r.right, r.bottom}, clip, gPen);
}

void SysPicture(SysRect rect, int picture) {
  if (gCurrent == nullptr) return;
  if (!gDraw) {
    gDirty = true;
    return;
  }
  const Picture* pic = GetPicture(picture);
  if (pic == nullptr) return;
  // A bottom of 32768 draws the picture at its own size with its top left at rect's left and top.
  if (rect.bottom == 32768) rect = {rect.left, rect.top, rect.left + pic->w, rect.top + pic->h};
  Copy(pic->px.get(), pic->w, pic->h, {0, 0, pic->w, pic->h}, gCurrent->canvas(), rect,
       gCurrent->clip, pic->alpha);
  gDirty = true;
}

void SysClip(SysRect rect) {
  // Any rect is accepted: Visible still cuts each draw to the window.
  if (gCurrent != nullptr) gCurrent->clip = rect;
}

SysImage* SysNewImage(int w, int h) {
  // The image lives on the heap, so the returned pointer stays valid as gImages grows, until
  // SysDisposeImage or the program's end.
  gImages.push_back(std::make_unique<SysImage>());
  SysImage* image = gImages.back().get();
  image->w = std::clamp(w, 0, kMaxSide);
  image->h = std::clamp(h, 0, kMaxSide);
  const size_t n = static_cast<size_t>(image->w) * image->h;
  // Zero by zero still gets one pixel; fill_n with n = 0 leaves it as allocated.
  image->px = std::make_unique<uint32_t[]>(n > 0 ? n : 1);
  std::fill_n(image->px.get(), n, kWhite);
  return image;
}

void SysDisposeImage(SysImage* image) {
  if (image == nullptr) return;
  const auto it =
      std::find_if(gImages.begin(), gImages.end(),
                   [&](const std::unique_ptr<SysImage>& p) { return p.get() == image; });
  if (it == gImages.end()) return;
  // Swapping with the last entry keeps removal quick but changes the list's order; a pointer not
  // in the list is ignored.
  std::swap(*it, gImages.back());
  gImages.pop_back();
}

bool SysRenderPicture(SysImage* image, int picture) {
  if (image == nullptr) return false;
  const Picture* pic = GetPicture(picture);
  if (pic == nullptr) return false;
  const SysRect whole{0, 0, image->w, image->h};
  // Stretches the whole picture over the whole image, with no clip but the image's edges.
  Copy(pic->px.get(), pic->w, pic->h, {0, 0, pic->w, pic->h}, {image->px.get(), image->w, image->h},
       whole, whole, pic->alpha);
  ++gRenderCount;
  return true;
}

void SysCopyImage(const SysImage* image, SysRect src, SysRect dst) {
  if (gCurrent == nullptr || image == nullptr) return;
  if (!gDraw) {
    gDirty = true;
    return;
  }
  // Never blended: image pixels are always opaque.
  Copy(image->px.get(), image->w, image->h, src, gCurrent->canvas(), dst, gCurrent->clip, false);
  gDirty = true;
}

bool SysPictureExists(int picture) {
  return GetPicture(picture) != nullptr;
}

// ---------------------------------------------------------------------------
// Alerts as message boxes
// ---------------------------------------------------------------------------

int sys::WindowAlert(const char* title, const char* text, bool fatal) {
  std::string body = title;
  if (text != nullptr && text[0] != '\0') body += std::string("\n\n") + text;
  // The box's caption is the title up to its first line break; the body repeats the whole title,
  // then a blank line and the text.
  const std::string caption(title, std::strcspn(title, "\n"));
  const SDL_MessageBoxButtonData quit[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
       "Quit"}};
  // Escape gives Stop (0) and Return gives Continue (1); SysStopAlert ends the program on 0.
  const SDL_MessageBoxButtonData stopContinue[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Stop"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Continue"}};
  const SDL_MessageBoxData box{fatal ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING,
                               gCurrent != nullptr ? gCurrent->sdl : nullptr,
                               caption.c_str(),
                               body.c_str(),
                               fatal ? 1 : 2,
                               fatal ? quit : stopContinue,
                               nullptr};
  int answer = -1;
  AlertBegin();
  const int shown = SDL_ShowMessageBox(&box, &answer);
  AlertEnd();
  if (shown != 0) {
    // No way to ask: say it where it can be read, and take the way out.
    std::fprintf(stderr, "%s\n%s\n(%s)\n", title, text != nullptr ? text : "",
                 fatal ? "Quit" : "Stop");
    return 0;
  }
  // Only Continue answers 1; a box closed with no button leaves answer at -1 and so gives 0.
  return answer == 1 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Mode changes and read-back
// ---------------------------------------------------------------------------

void sys::ResetWindows() {
  for (Window& w : gWindows) CloseWindow(w);
  // Drops every cached picture and forgets every miss, so each picture is looked for afresh.
  for (int n = 0; n <= kMaxPicture; ++n) {
    gPictures[n].reset();
    gPictureState[n] = kUnknown;
  }
  gPen = kOpaque;
  gDirty = false;
  gFlushedOnce = false;
  gLastFlushUs = 0;
  gFlushCount = 0;
  gRenderCount = 0;
}

uint32_t sys::WindowPixel(int x, int y) {
  if (gCurrent == nullptr || x < 0 || y < 0 || x >= gCurrent->w || y >= gCurrent->h) return 0;
  // The alpha byte is masked off, giving 0xRRGGBB; a point outside the window also gives 0.
  return gCurrent->px[static_cast<long>(y) * gCurrent->w + x] & 0xFFFFFF;
}

int sys::WindowWidth() {
  return gCurrent != nullptr ? gCurrent->w : 0;
}
int sys::WindowHeight() {
  return gCurrent != nullptr ? gCurrent->h : 0;
}
const char* sys::WindowTitle() {
  return gCurrent != nullptr ? gCurrent->title : "";
}
int sys::FlushCount() {
  return gFlushCount;
}
int sys::RenderCount() {
  return gRenderCount;
}
int sys::ImageCount() {
  return static_cast<int>(gImages.size());
}

bool sys::WindowSavePng(const char* path) {
  // The surface wraps the window's buffer, so the PNG shows what was drawn even if it was never
  // flushed.
  if (gCurrent == nullptr || gCurrent->surface == nullptr) return false;
  return IMG_SavePNG(gCurrent->surface, path) == 0;
}

bool sys::WritePng(const char* path, int w, int h, const uint32_t* argb) {
  if (w <= 0 || h <= 0 || argb == nullptr) return false;
  // The surface only wraps the caller's pixels with a pitch of w * 4 and is freed once the PNG is
  // saved.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return false;
  const bool ok = IMG_SavePNG(s, path) == 0;
  SDL_FreeSurface(s);
  return ok;
}
