#include "host/sdl/pointer_input.h"

#include <algorithm>
#include <cmath>

namespace host::sdl {

namespace {
uint16_t ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}
}  // namespace

ScreenPoint PointerInput::ScreenAtWindowPoint(double x, double y) const {
  return ScreenPointAt(window_.Picture(), x * window_.PixelsPerPointX(),
                       y * window_.PixelsPerPointY());
}

void PointerInput::ShowSystemPointer(bool show) {
  int wanted = show ? 1 : 0;
  if (wanted == system_pointer_shown_) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  system_pointer_shown_ = wanted;
}

void PointerInput::PutSystemPointerOnDriver() {
  OutputPoint centre = OutputCentreOf(window_.Picture(), driver_.X(), driver_.Y());
  SDL_WarpMouseInWindow(window_.Window(),
                        static_cast<int>(std::floor(centre.x / window_.PixelsPerPointX())),
                        static_cast<int>(std::floor(centre.y / window_.PixelsPerPointY())));
}

void PointerInput::OnMotion(const SDL_MouseMotionEvent& motion) {
  if (motion.which == SDL_TOUCH_MOUSEID) return;  // touch is handled as fingers
  ScreenPoint p = ScreenAtWindowPoint(motion.x, motion.y);
  policy_.MouseMove(p);
  bool inside = policy_.InsideRanges(p);
  // Where the confinement does not hold the system pointer (no support for
  // it on this desktop), it is put back on the game's pointer at once, so
  // that the next move left is a move left on screen too.
  if (!inside && confining_) PutSystemPointerOnDriver();
  // In a window the system pointer shows outside the strip, so that the
  // window's edges and the rest of the desktop can still be reached.
  if (!window_.FullScreen()) ShowSystemPointer(!inside);
}

void PointerInput::OnButton(const SDL_MouseButtonEvent& button, bool down) {
  if (button.which == SDL_TOUCH_MOUSEID) return;
  uint16_t bit = ButtonBit(button.button);
  if (bit == 0) return;
  const ScreenPoint p = ScreenAtWindowPoint(button.x, button.y);
  // Held in the strip (full screen), the system pointer is where the game's
  // pointer is; a press off the strip (a tablet's pen, the pointer outside
  // the strip in a window) points at nothing (see PointerPolicy).
  if (down) {
    policy_.MouseDown(p, bit);
  } else {
    policy_.MouseUp(p, bit);
  }
}

void PointerInput::OnFinger(const SDL_TouchFingerEvent& finger) {
  if (!window_.IsOpen() || finger.windowID != window_.WindowId()) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.Window(), &w, &h);
  const ScreenPoint p = ScreenAtWindowPoint(finger.x * w, finger.y * h);
  switch (finger.type) {
    case SDL_FINGERDOWN:
      policy_.FingerDown(p, finger.fingerId);
      break;
    case SDL_FINGERUP:
      policy_.FingerUp(p, finger.fingerId);
      break;
    default:
      policy_.FingerMove(p, finger.fingerId);
      break;
  }
}

void PointerInput::Update() {
  if (!window_.IsOpen()) return;
  bool hold = window_.FullScreen() && window_.HasFocus();
  if (hold) {
    PixelRect strip = OutputRectOf(window_.Picture(), driver_.MinX(), driver_.MinY(),
                                   driver_.MaxX(), driver_.MaxY());
    double px = window_.PixelsPerPointX(), py = window_.PixelsPerPointY();
    int left = static_cast<int>(std::ceil(strip.x / px));
    int top = static_cast<int>(std::ceil(strip.y / py));
    int right = static_cast<int>(std::floor((strip.x + strip.w) / px));
    int bottom = static_cast<int>(std::floor((strip.y + strip.h) / py));
    SDL_Rect rect{left, top, std::max(1, right - left), std::max(1, bottom - top)};
    SDL_SetWindowMouseRect(window_.Window(), &rect);
    confining_ = true;
    // The ranges may just have pulled the driver's position in.
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    if (!policy_.InsideRanges(ScreenAtWindowPoint(mx, my))) PutSystemPointerOnDriver();
    ShowSystemPointer(false);
  } else {
    if (confining_) SDL_SetWindowMouseRect(window_.Window(), nullptr);
    confining_ = false;
    if (window_.FullScreen()) {
      ShowSystemPointer(false);
    } else {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      ShowSystemPointer(!policy_.InsideRanges(ScreenAtWindowPoint(mx, my)));
    }
  }
}

void PointerInput::Release() {
  if (window_.IsOpen() && confining_) SDL_SetWindowMouseRect(window_.Window(), nullptr);
  confining_ = false;
  policy_.Forget();
}

}  // namespace host::sdl
