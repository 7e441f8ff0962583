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

bool PointerInput::InsideRanges(const ScreenPoint& p) const {
  return p.x >= driver_.MinX() && p.x <= driver_.MaxX() && p.y >= driver_.MinY() &&
         p.y <= driver_.MaxY();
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
  driver_.MoveTo(p.x, p.y);
  bool inside = InsideRanges(p);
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
  // A press counts where it was made. Held in the strip (full screen), the
  // system pointer is where the game's pointer is; a press off the strip (a
  // tablet's pen, the pointer outside the strip in a window) points at
  // nothing and leaves the game's pointer alone.
  if (down) {
    driver_.PressAt(p.x, p.y, bit);
  } else {
    if (InsideRanges(p)) driver_.MoveTo(p.x, p.y);
    driver_.Release(bit);
  }
}

void PointerInput::OnFinger(const SDL_TouchFingerEvent& finger) {
  if (!window_.IsOpen() || finger.windowID != window_.WindowId()) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.Window(), &w, &h);
  const ScreenPoint p = ScreenAtWindowPoint(finger.x * w, finger.y * h);
  // One finger is the pointer; others touching at the same time are
  // ignored, and so is a finger that touched off the palette strip.
  if (finger.type == SDL_FINGERDOWN) {
    if (finger_down_ || !driver_.PressAt(p.x, p.y, 1)) return;
    finger_down_ = true;
    finger_ = finger.fingerId;
    return;
  }
  if (!finger_down_ || finger.fingerId != finger_) return;
  driver_.MoveTo(p.x, p.y);
  if (finger.type == SDL_FINGERUP) {
    driver_.Release(1);
    finger_down_ = false;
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
    if (!InsideRanges(ScreenAtWindowPoint(mx, my))) PutSystemPointerOnDriver();
    ShowSystemPointer(false);
  } else {
    if (confining_) SDL_SetWindowMouseRect(window_.Window(), nullptr);
    confining_ = false;
    if (window_.FullScreen()) {
      ShowSystemPointer(false);
    } else {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      ShowSystemPointer(!InsideRanges(ScreenAtWindowPoint(mx, my)));
    }
  }
}

void PointerInput::Release() {
  if (window_.IsOpen() && confining_) SDL_SetWindowMouseRect(window_.Window(), nullptr);
  confining_ = false;
  finger_down_ = false;
}

}  // namespace host::sdl
