#include "host/sdl/screen_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/common/colour_pixels.h"
#include "host/common/pointer_arrow.h"
#include "host/machine.h"

namespace host::sdl {

ScreenWindow::~ScreenWindow() { Close(); }

namespace {

// Whether the machine has a graphics device that OpenGL can draw with.
// Without one, OpenGL is drawn on the processor by a general-purpose driver
// that costs more than SDL's own software drawing on every count: a hundred
// milliseconds at start, a hundred megabytes of memory and a dozen threads.
bool HasGraphicsDevice() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

}  // namespace

bool ScreenWindow::Open() {
  if (window_ != nullptr) return true;
  full_screen_ = true;
  // Without a graphics device: the window's own surface, shared with the X
  // server. SDL_RENDER_DRIVER in the environment still chooses a renderer.
  on_surface_ = !HasGraphicsDevice() && SDL_getenv("SDL_RENDER_DRIVER") == nullptr;
  if (on_surface_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL would map a full-screen window first at the size asked for, framed
  // by the window manager, and only then make it full screen: a 640x480
  // window flashes in the middle of the screen. The window is made instead
  // as large as the desktop, without a frame, and hidden until its first
  // frame is ready (Present); full screen follows without a visible change.
  SDL_Rect desktop{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayBounds(0, &desktop);
  // One row short: the switch to full screen then changes the size, which
  // SDL waits for (a switch that changes nothing would wait 100 ms).
  window_ = SDL_CreateWindow(
      "Las partes del cuerpo", desktop.x, desktop.y, desktop.w, std::max(1, desktop.h - 1),
      SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return false;
  shown_ = false;
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  if (on_surface_) {
    surface_fresh_ = true;
    Measure();
    // Four bytes a pixel is what the X server gives at every depth in use;
    // anything else is drawn by SDL's renderer instead.
    if (surface_ != nullptr && surface_->format->BytesPerPixel == 4) return true;
    on_surface_ = false;
    surface_ = nullptr;
    // The window has a surface now: only SDL's software renderer, which
    // draws on that surface, can go with it.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    // Presenting in step with the monitor keeps the feedback pictures free
    // of tearing; the game presents only when something changed, so waiting
    // for the monitor now and then costs it nothing.
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr || !CreateTextures()) {
    const std::string reason = SDL_GetError();  // closing may say something else
    Close();
    SDL_SetError("%s", reason.c_str());
    return false;
  }
  Measure();
  return true;
}

void ScreenWindow::Close() {
  surface_ = nullptr;  // freed with the window
  DestroyTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

bool ScreenWindow::CreateTextures() {
  screen_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  arrow_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     kArrowWidth, kArrowHeight);
  if (screen_texture_ == nullptr || arrow_texture_ == nullptr) return false;
  // Nearest pixel on every scale: the pictures are pixel art.
  SDL_SetTextureScaleMode(screen_texture_, SDL_ScaleModeNearest);
  SDL_SetTextureScaleMode(arrow_texture_, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(arrow_texture_, SDL_BLENDMODE_BLEND);
  const auto pixels = ArrowArgb();
  SDL_UpdateTexture(arrow_texture_, nullptr, pixels.data(), kArrowWidth * sizeof(uint32_t));
  texture_filled_ = false;
  return true;
}

void ScreenWindow::DestroyTextures() {
  if (screen_texture_ != nullptr) SDL_DestroyTexture(screen_texture_);
  if (arrow_texture_ != nullptr) SDL_DestroyTexture(arrow_texture_);
  screen_texture_ = nullptr;
  arrow_texture_ = nullptr;
}

void ScreenWindow::Measure() {
  int out_w = 0, out_h = 0, win_w = 0, win_h = 0;
  if (on_surface_) {
    // After a resize SDL gives a new surface; the old one is gone.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface != surface_) surface_fresh_ = true;
    surface_ = surface;
    if (surface_ != nullptr) {
      out_w = surface_->w;
      out_h = surface_->h;
    }
  } else {
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  }
  SDL_GetWindowSize(window_, &win_w, &win_h);
  const PixelRect picture = FitScreen(out_w, out_h);
  if (!(picture == picture_)) surface_fresh_ = true;
  picture_ = picture;
  pixels_per_point_x_ = win_w > 0 ? static_cast<double>(out_w) / win_w : 1.0;
  pixels_per_point_y_ = win_h > 0 ? static_cast<double>(out_h) / win_h : 1.0;
}

void ScreenWindow::OutputChanged() {
  if (on_surface_) {
    Measure();
    return;
  }
  if (renderer_ == nullptr) return;
  if (screen_texture_ == nullptr) CreateTextures();
  Measure();
}

bool ScreenWindow::HasFocus() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void ScreenWindow::ToggleFullScreen() {
  if (window_ == nullptr) return;
  if (full_screen_) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayUsableBounds(display, &usable);
    // Leave room for the title bar and frame the desktop adds.
    int k = WindowMultiple(usable.w - 16, usable.h - 64);
    SDL_SetWindowSize(window_, kScreenWidth * k, kScreenHeight * k);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    full_screen_ = false;
  } else {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    full_screen_ = true;
  }
  Measure();
}

void ScreenWindow::UploadScreen(const uint8_t* screen) {
  // Only the rows from the first to the last that differ from what the
  // texture holds are converted and sent.
  int top = 0, bottom = kScreenHeight;
  if (texture_filled_) {
    const auto differs = [&](int y) {
      const size_t at = static_cast<size_t>(y) * kScreenWidth;
      return std::memcmp(screen + at, shown_screen_.data() + at, kScreenWidth) != 0;
    };
    while (top < bottom && !differs(top)) ++top;
    while (bottom > top && !differs(bottom - 1)) --bottom;
    if (top == bottom) return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  const SDL_Rect rows{0, top, kScreenWidth, bottom - top};
  if (SDL_LockTexture(screen_texture_, &rows, &pixels, &pitch) != 0) return;
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + (y - top) * pitch);
    const uint8_t* source = screen + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = ArgbOfIndex(source[x]);
  }
  SDL_UnlockTexture(screen_texture_);
  shown_screen_.resize(kScreenPixels);
  std::memcpy(shown_screen_.data() + top * kScreenWidth, screen + top * kScreenWidth,
              static_cast<size_t>(bottom - top) * kScreenWidth);
  texture_filled_ = true;
}

SDL_Rect ScreenWindow::ArrowRect(const PointerView& pointer) const {
  const PixelRect arrow = ArrowPlace(picture_, pointer.x, pointer.y);
  return {arrow.x, arrow.y, arrow.w, arrow.h};
}

int ScreenWindow::SourceRow(int oy) const {
  // Nearest pixel, sampled at the output pixel's centre as a texture is.
  return std::min(kScreenHeight - 1, (2 * oy + 1) * kScreenHeight / (2 * picture_.h));
}

void ScreenWindow::DrawPictureRows(const uint8_t* screen, int top, int bottom, int left, int right,
                                   const PointerView& pointer) {
  top = std::max(top, 0);
  bottom = std::min(bottom, picture_.h);
  auto* pixels = static_cast<uint8_t*>(surface_->pixels);
  const uint32_t* built = nullptr;  // the output row last converted
  int built_for = -1;
  for (int oy = top; oy < bottom; ++oy) {
    auto* out =
        reinterpret_cast<uint32_t*>(pixels + (picture_.y + oy) * surface_->pitch) + picture_.x;
    const int sy = SourceRow(oy);
    if (sy == built_for) {
      // A screen row shown on several output rows is converted once.
      std::memcpy(out + left, built + left, (right - left) * sizeof(uint32_t));
      continue;
    }
    // Converted and scaled in one pass: each output column takes the colour
    // of the screen column it samples.
    const uint8_t* source = screen + sy * kScreenWidth;
    for (int ox = left; ox < right; ++ox) {
      out[ox] = surface_colours_[source[source_columns_[ox]] & 15];
    }
    built = out;
    built_for = sy;
  }
  if (!pointer.visible) return;
  // The arrow, cut off at the picture's edges like the driver's.
  const SDL_Rect arrow = ArrowRect(pointer);
  const int y0 = std::max(arrow.y, picture_.y + top);
  const int y1 = std::min(arrow.y + arrow.h, picture_.y + bottom);
  const int x0 = std::max(arrow.x, picture_.x);
  const int x1 = std::min(arrow.x + arrow.w, picture_.x + picture_.w);
  for (int y = y0; y < y1; ++y) {
    const std::string_view row = kArrowRows[(y - arrow.y) * kArrowHeight / arrow.h];
    auto* out = reinterpret_cast<uint32_t*>(pixels + y * surface_->pitch);
    for (int x = x0; x < x1; ++x) {
      const char c = row[(x - arrow.x) * kArrowWidth / arrow.w];
      if (c == 'W') out[x] = surface_colours_[15];
      if (c == 'B') out[x] = surface_colours_[0];
    }
  }
}

void ScreenWindow::PrepareFreshSurface() {
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = kStandardPalette[i];
    surface_colours_[i] =
        SDL_MapRGB(surface_->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  source_columns_.resize(picture_.w);
  for (int ox = 0; ox < picture_.w; ++ox) {
    // Nearest pixel, sampled at the output pixel's centre as a texture is.
    source_columns_[ox] = static_cast<uint16_t>(
        std::min(kScreenWidth - 1, (2 * ox + 1) * kScreenWidth / (2 * picture_.w)));
  }
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
}

namespace {

// The screen columns [left, right) of a row that differ from what was shown;
// the row is known to differ somewhere.
void ChangedColumns(const uint8_t* row, const uint8_t* shown, int& left, int& right) {
  int l = 0;
  while (l + 8 <= kScreenWidth && std::memcmp(row + l, shown + l, 8) == 0) l += 8;
  while (row[l] == shown[l]) ++l;
  int r = kScreenWidth;
  while (r - 8 >= l && std::memcmp(row + r - 8, shown + r - 8, 8) == 0) r -= 8;
  while (row[r - 1] == shown[r - 1]) --r;
  left = std::min(left, l);
  right = std::max(right, r);
}

}  // namespace

ScreenWindow::DirtyPart ScreenWindow::PartToDraw(const uint8_t* screen, bool screen_changed,
                                                 const PointerView& pointer) {
  // Each of the picture's output rows whose screen row differs from what
  // was shown last, across the output columns where it differs, and the
  // arrow's rows and columns where it was and where it is.
  DirtyPart part;
  part.left.assign(picture_.h, picture_.w);
  part.right.assign(picture_.h, 0);
  // The output columns sampling screen column sx and those right of it.
  const auto first_showing = [&](int sx) {
    return static_cast<int>(std::lower_bound(source_columns_.begin(), source_columns_.end(), sx) -
                            source_columns_.begin());
  };
  std::array<int, kScreenHeight> left{}, right{};  // output columns, per screen row
  if (screen_changed) {
    for (int sy = 0; sy < kScreenHeight; ++sy) {
      const size_t at = static_cast<size_t>(sy) * kScreenWidth;
      if (std::memcmp(screen + at, shown_screen_.data() + at, kScreenWidth) == 0) continue;
      int l = kScreenWidth, r = 0;
      ChangedColumns(screen + at, shown_screen_.data() + at, l, r);
      left[sy] = first_showing(l);
      right[sy] = first_showing(r);
      std::memcpy(shown_screen_.data() + at, screen + at, kScreenWidth);
    }
    for (int oy = 0; oy < picture_.h; ++oy) {
      part.left[oy] = left[SourceRow(oy)];
      part.right[oy] = right[SourceRow(oy)];
    }
  }
  if (pointer == drawn_pointer_) return part;
  for (const PointerView& p : {drawn_pointer_, pointer}) {
    if (!p.visible) continue;
    const SDL_Rect arrow = ArrowRect(p);
    const int arrow_left = std::clamp(arrow.x - picture_.x, 0, picture_.w);
    const int arrow_right = std::clamp(arrow.x - picture_.x + arrow.w, 0, picture_.w);
    for (int oy = std::max(0, arrow.y - picture_.y);
         oy < std::min(picture_.h, arrow.y - picture_.y + arrow.h); ++oy) {
      if (part.left[oy] >= part.right[oy]) {  // nothing else to draw on this row
        part.left[oy] = arrow_left;
        part.right[oy] = arrow_right;
      } else {
        part.left[oy] = std::min(part.left[oy], arrow_left);
        part.right[oy] = std::max(part.right[oy], arrow_right);
      }
    }
  }
  return part;
}

void ScreenWindow::DrawRuns(const uint8_t* screen, const DirtyPart& part,
                            const PointerView& pointer, std::vector<SDL_Rect>& changed) {
  // Each run of rows to draw, across the columns any of its rows needs.
  const auto dirty = [&](int oy) { return part.left[oy] < part.right[oy]; };
  for (int top = 0; top < picture_.h;) {
    if (!dirty(top)) {
      ++top;
      continue;
    }
    int bottom = top, left = picture_.w, right = 0;
    for (; bottom < picture_.h && dirty(bottom); ++bottom) {
      left = std::min(left, part.left[bottom]);
      right = std::max(right, part.right[bottom]);
    }
    DrawPictureRows(screen, top, bottom, left, right, pointer);
    changed.push_back({picture_.x + left, picture_.y + top, right - left, bottom - top});
    top = bottom;
  }
}

void ScreenWindow::PresentOnSurface(const uint8_t* screen, bool screen_changed,
                                    const PointerView& pointer) {
  Measure();
  if (surface_ == nullptr) return;
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
  // What to draw again: everything on a fresh surface, else the rows that
  // changed.
  std::vector<SDL_Rect> changed;
  if (surface_fresh_) {
    PrepareFreshSurface();
    DrawPictureRows(screen, 0, picture_.h, 0, picture_.w, pointer);
    changed.push_back({0, 0, surface_->w, surface_->h});
    shown_screen_.assign(screen, screen + kScreenPixels);
  } else {
    DrawRuns(screen, PartToDraw(screen, screen_changed, pointer), pointer, changed);
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  // Nothing new (the window was uncovered): show the surface again.
  if (changed.empty()) changed.push_back({0, 0, surface_->w, surface_->h});
  SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
  surface_fresh_ = false;
  drawn_pointer_ = pointer;
}

void ScreenWindow::Present(const uint8_t* screen, bool screen_changed, const PointerView& pointer) {
  if (!shown_) {
    shown_ = true;
    SDL_ShowWindow(window_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    Measure();
  }
  if (on_surface_) {
    PresentOnSurface(screen, screen_changed, pointer);
    return;
  }
  if (renderer_ == nullptr || screen_texture_ == nullptr) return;
  Measure();
  if (screen_changed || !texture_filled_) UploadScreen(screen);

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  SDL_Rect picture{picture_.x, picture_.y, picture_.w, picture_.h};
  SDL_RenderCopy(renderer_, screen_texture_, nullptr, &picture);
  if (pointer.visible) {
    // The arrow grows with the picture and, like the driver's, is cut off
    // at the screen's edges.
    const SDL_Rect arrow = ArrowRect(pointer);
    SDL_RenderSetClipRect(renderer_, &picture);
    SDL_RenderCopy(renderer_, arrow_texture_, nullptr, &arrow);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace host::sdl
