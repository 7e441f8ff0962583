/*
 * Keeps the game's screen memory and turns pending changes into frames. Setters only raise flags;
 * PresentIfChanged compares them and the pointer with the last frame, draws at most once, then
 * clears them, so several changes between two calls cost one frame.
 */
#include "host/sdl/frame_presenter.h"

#include <algorithm>

#include "host/common/scan_light.h"
#include "host/common/trace_lines.h"
#include "host/machine.h"

namespace host::sdl {

FramePresenter::FramePresenter(ScreenWindow& window, const MouseDriver& mouse, EventTrace& trace)
    : window_(window), mouse_(mouse), trace_(trace), screen_(kScreenPixels, 0) {}

void FramePresenter::Clear() {
  std::fill(screen_.begin(), screen_.end(), 0);
  screen_changed_ = true;
}

void FramePresenter::SetLight(std::optional<int> band) {
  if (band == light_) return;
  light_ = band;
  light_changed_ = true;
}

bool FramePresenter::PresentIfChanged() {
  // The flags stay raised while the window is closed, so the change is shown once it opens.
  if (!window_.IsOpen()) return false;
  PointerView pointer;
  // A hidden pointer keeps the default view, so moving it causes no frame.
  if (mouse_.Visible() && !pointer_hidden_) pointer = {true, mouse_.X(), mouse_.Y()};
  if (!screen_changed_ && !redraw_ && !light_changed_ && pointer == shown_pointer_) return false;
  if (trace_.On()) trace_.Line("presenting");
  const uint8_t* shown = screen_.data();
  if (light_) {
    // Copied afresh each time, so a light moving from band 2 to 3 leaves nothing on 2.
    lit_screen_ = screen_;
    DrawScanLight(lit_screen_.data(), *light_);
    shown = lit_screen_.data();
  }
  window_.Present(shown, screen_changed_ || light_changed_, pointer);
  light_changed_ = false;
  ++frames_presented_;
  if (trace_.On()) {
    const FrameCause cause = screen_changed_ ? FrameCause::kScreen
                             : redraw_       ? FrameCause::kRedraw
                                             : FrameCause::kPointer;
    trace_.Line(FrameTraceLine(frames_presented_, cause));
  }
  screen_changed_ = false;
  redraw_ = false;
  shown_pointer_ = pointer;
  return true;
}

}  // namespace host::sdl
