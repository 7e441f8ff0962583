#include "host/sdl/screen_window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "host/machine.h"
#include "host/sdl/palette.h"
#include "host/sdl/pointer_arrow.h"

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
  if (!HasGraphicsDevice()) {
    // SDL's software drawing, shown through shared memory with the X server.
    // Hints from the environment (SDL_RENDER_DRIVER=opengl) still win.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  window_ = SDL_CreateWindow(
      "Las partes del cuerpo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
      kScreenHeight,
      SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return false;
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  // Presenting in step with the monitor keeps the feedback pictures free of
  // tearing; the game presents only when something changed, so waiting for
  // the monitor now and then costs it nothing.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr || !CreateTextures()) {
    Close();
    return false;
  }
  Measure();
  return true;
}

void ScreenWindow::Close() {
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
  uint32_t pixels[kArrowWidth * kArrowHeight];
  for (int y = 0; y < kArrowHeight; ++y) {
    for (int x = 0; x < kArrowWidth; ++x) {
      char c = kArrowRows[y][x];
      pixels[y * kArrowWidth + x] = c == 'W' ? ArgbOfIndex(15) : c == 'B' ? ArgbOfIndex(0) : 0;
    }
  }
  SDL_UpdateTexture(arrow_texture_, nullptr, pixels, kArrowWidth * sizeof(uint32_t));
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
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  SDL_GetWindowSize(window_, &win_w, &win_h);
  picture_ = FitScreen(out_w, out_h);
  pixels_per_point_x_ = win_w > 0 ? static_cast<double>(out_w) / win_w : 1.0;
  pixels_per_point_y_ = win_h > 0 ? static_cast<double>(out_h) / win_h : 1.0;
}

void ScreenWindow::OutputChanged() {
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
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(screen_texture_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    const uint8_t* source = screen + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = ArgbOfIndex(source[x]);
  }
  SDL_UnlockTexture(screen_texture_);
  texture_filled_ = true;
}

void ScreenWindow::Present(const uint8_t* screen, bool screen_changed, const PointerView& pointer) {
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
    double sx = static_cast<double>(picture_.w) / kScreenWidth;
    double sy = static_cast<double>(picture_.h) / kScreenHeight;
    SDL_Rect arrow{picture_.x + static_cast<int>(std::lround(pointer.x * sx)),
                   picture_.y + static_cast<int>(std::lround(pointer.y * sy)),
                   std::max(1, static_cast<int>(std::lround(kArrowWidth * sx))),
                   std::max(1, static_cast<int>(std::lround(kArrowHeight * sy)))};
    SDL_RenderSetClipRect(renderer_, &picture);
    SDL_RenderCopy(renderer_, arrow_texture_, nullptr, &arrow);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace host::sdl
