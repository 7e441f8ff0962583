// Screen memory and its way to the window: the game writes the memory and
// marks it changed; the next read presents a frame when the memory, the
// window (uncovered, resized) or the pointer changed since the last one.
#pragma once

#include <cstdint>
#include <vector>

#include "host/common/event_trace.h"
#include "host/pc/mouse_driver.h"
#include "host/sdl/screen_window.h"

namespace host::sdl {

class FramePresenter {
 public:
  FramePresenter(ScreenWindow& window, const MouseDriver& mouse, EventTrace& trace);

  uint8_t* Memory() { return screen_.data(); }
  void ScreenChanged() { screen_changed_ = true; }
  // The window needs drawing again (uncovered, resized, a lost renderer).
  void Redraw() { redraw_ = true; }
  // Setting the graphics mode clears the screen.
  void Clear();

  // Presents a frame when anything shown changed; true when it did.
  bool PresentIfChanged();

 private:
  ScreenWindow& window_;
  const MouseDriver& mouse_;
  EventTrace& trace_;
  std::vector<uint8_t> screen_;
  bool screen_changed_ = false;
  bool redraw_ = false;
  PointerView shown_pointer_;
  long long frames_presented_ = 0;
};

}  // namespace host::sdl
