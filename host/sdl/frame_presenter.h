// Screen memory and its way to the window: the game writes the memory and
// marks it changed; the next read presents a frame when the memory, the
// window (uncovered, resized) or the pointer changed since the last one.
#pragma once

#include <cstdint>
#include <optional>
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
  // The scanning light on band `band` (none: out), drawn over the frames
  // presented; screen memory stays the game's.
  void SetLight(std::optional<int> band);
  // With scanning on the pointer is not drawn: the switch needs none.
  void HidePointer() { pointer_hidden_ = true; }

  // Presents a frame when anything shown changed; true when it did.
  bool PresentIfChanged();

 private:
  ScreenWindow& window_;
  const MouseDriver& mouse_;
  EventTrace& trace_;
  std::vector<uint8_t> screen_;
  bool screen_changed_ = false;
  bool redraw_ = false;
  std::optional<int> light_;
  bool light_changed_ = false;
  bool pointer_hidden_ = false;
  std::vector<uint8_t> lit_screen_;  // screen memory with the light over it
  PointerView shown_pointer_;
  long long frames_presented_ = 0;
};

}  // namespace host::sdl
