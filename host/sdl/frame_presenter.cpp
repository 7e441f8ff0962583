/*
 * Holds the game's screen memory and decides whether a new frame is due, from two flags and the
 * pointer last shown.
 */
#include "host/sdl/frame_presenter.h"

#include <algorithm>

#include "host/common/trace_lines.h"
#include "host/machine.h"

namespace host::sdl {

FramePresenter::FramePresenter(ScreenWindow& window, const MouseDriver& mouse, EventTrace& trace)
    : window_(window), mouse_(mouse), trace_(trace), screen_(kScreenPixels, 0) {}

void FramePresenter::Clear() {
  std::fill(screen_.begin(), screen_.end(), 0);
  screen_changed_ = true;
}

bool FramePresenter::PresentIfChanged() {
  // Returning here keeps both flags, so a change made while the window is closed is presented at
  // the first call after it opens.
  if (!window_.IsOpen()) return false;
  PointerView pointer;
  // A hidden pointer leaves the default view, so moving it while hidden causes no frame.
  if (mouse_.Visible()) pointer = {true, mouse_.X(), mouse_.Y()};
  if (!screen_changed_ && !redraw_ && pointer == shown_pointer_) return false;
  if (trace_.On()) trace_.Line("presenting");
  window_.Present(screen_.data(), screen_changed_, pointer);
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
