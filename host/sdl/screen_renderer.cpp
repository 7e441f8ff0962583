// The window's picture through an SDL renderer (a graphics device's, or
// SDL's software one): the screen as a texture, updated where its rows
// changed, scaled into the picture's place, and the arrow's texture on top.
#include <cstring>

#include "host/common/colour_pixels.h"
#include "host/common/pointer_arrow.h"
#include "host/machine.h"
#include "host/sdl/screen_window.h"

namespace host::sdl {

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

void ScreenWindow::PresentWithRenderer(const uint8_t* screen, bool screen_changed,
                                       const PointerView& pointer) {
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
