// The mouse driver fed from the window: mouse motion and buttons, and touch
// (a finger down and up is a left press and release where it touched). The
// system pointer is hidden over the game's pointer and, in full-screen while
// the window has focus, confined to the strip of the window that the
// driver's ranges allow, so that moving left after pushing right moves the
// pointer at once, as the PC driver's did.
#pragma once

#include <SDL.h>

#include "host/common/pointer_policy.h"
#include "host/pc/mouse_driver.h"
#include "host/sdl/screen_window.h"

namespace host::sdl {

class PointerInput {
 public:
  PointerInput(MouseDriver& driver, ScreenWindow& window) : driver_(driver), window_(window) {}

  void OnMotion(const SDL_MouseMotionEvent& motion);
  void OnButton(const SDL_MouseButtonEvent& button, bool down);
  void OnFinger(const SDL_TouchFingerEvent& finger);

  // After anything that moves the allowed strip on the desktop or changes
  // whether it may be held: ranges, focus, size, full-screen or window.
  void Update();
  // Lets the system pointer go (the window is closing).
  void Release();

  // The shared rules the events go through (a host may listen there for
  // presses that point at nothing).
  PointerPolicy& Policy() { return policy_; }

 private:
  ScreenPoint ScreenAtWindowPoint(double x, double y) const;
  void PutSystemPointerOnDriver();
  void ShowSystemPointer(bool show);

  MouseDriver& driver_;
  ScreenWindow& window_;
  bool confining_ = false;
  PointerPolicy policy_{driver_};
  int system_pointer_shown_ = -1;  // unknown at first
};

}  // namespace host::sdl
