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

void ScreenWindow::Present(const uint8_t* screen, bool screen_changed, const PointerView& pointer) {
  if (!shown_) {
    shown_ = true;
    SDL_ShowWindow(window_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    Measure();
  }
  if (on_surface_) {
    PresentOnSurface(screen, screen_changed, pointer);
  } else {
    PresentWithRenderer(screen, screen_changed, pointer);
  }
}

}  // namespace host::sdl
