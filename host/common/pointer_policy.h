// What a pointing device's events do to the mouse driver, the same on the
// desktop, in the browser and in the script host: a mouse's moves, presses
// and releases, and a finger's or a pen's touches, already turned into
// screen pixels (which may lie outside the screen, on the bars around it).
//
// A press counts where it was made. A press where the pointer cannot go (on
// the doll, on the bars) points at nothing: no press and no move, and its
// release is none either, so a press on the doll let go over the palette
// neither answers nor moves the pointer. One finger at a time holds the
// driver's left button, the first that went down where the pointer may go;
// the others neither press nor move it, so a thumb resting on the screen
// keeps no tap from answering and two fingers on the palette are one answer.
//
// Every press that points at nothing, by mouse or by finger, passes through
// PressedOutside, where a host may listen for it (SetPressOutsideListener).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/common/screen_fit.h"
#include "host/pc/mouse_driver.h"

namespace host {

class PointerPolicy {
 public:
  explicit PointerPolicy(MouseDriver& driver) : driver_(driver) {}

  // What became of a press.
  enum class Press {
    kTaken,    // the driver's button went down
    kOutside,  // pointed at nothing: outside the ranges and their reach
    kBusy,     // another finger holds the button already
  };

  void MouseMove(ScreenPoint p);
  Press MouseDown(ScreenPoint p, uint16_t bit);
  void MouseUp(ScreenPoint p, uint16_t bit);

  void FingerMove(ScreenPoint p, int64_t finger);
  Press FingerDown(ScreenPoint p, int64_t finger);
  void FingerUp(ScreenPoint p, int64_t finger);

  // Whether a point lies within the driver's ranges (where the pointer can
  // be without being pulled in).
  bool InsideRanges(ScreenPoint p) const;

  // Nothing held: no finger, no ignored button (a new driver, a window that
  // closes).
  void Forget();

  // Called with the point of every press that points at nothing, while the
  // driver is left as it was. Empty by default.
  using PressOutsideListener = std::function<void(ScreenPoint)>;
  void SetPressOutsideListener(PressOutsideListener listener) {
    press_outside_ = std::move(listener);
  }

 private:
  void PressedOutside(ScreenPoint p);

  MouseDriver& driver_;
  // Buttons pressed where a press is no answer: their release is no answer
  // either.
  uint16_t ignored_buttons_ = 0;
  // The finger that holds the driver's left button, if one does.
  std::optional<int64_t> finger_;
  PressOutsideListener press_outside_;
  static constexpr uint16_t kLeftButton = 1;
};

}  // namespace host
