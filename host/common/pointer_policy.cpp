/*
 * Passes on to the driver the events that count and drops the rest, by remembering what became of
 * each press. Mouse buttons that pointed at nothing are bits in ignored_buttons_, and the finger
 * that holds the button is in finger_, so a release is matched with its own press.
 */
#include "host/common/pointer_policy.h"

namespace host {

bool PointerPolicy::InsideRanges(ScreenPoint p) const {
  return p.x >= driver_.MinX() && p.x <= driver_.MaxX() && p.y >= driver_.MinY() &&
         p.y <= driver_.MaxY();
}

void PointerPolicy::Forget() {
  ignored_buttons_ = 0;
  finger_.reset();
}

void PointerPolicy::PressedOutside(ScreenPoint p) {
  if (press_outside_) press_outside_(p);
}

void PointerPolicy::MouseMove(ScreenPoint p) { driver_.MoveTo(p.x, p.y); }

PointerPolicy::Press PointerPolicy::MouseDown(ScreenPoint p, uint16_t bit) {
  if (driver_.PressAt(p.x, p.y, bit)) {
    // The bit may still be set from an earlier press whose release never arrived; left set, it
    // would swallow this press's release and keep the driver's button down.
    ignored_buttons_ &= static_cast<uint16_t>(~bit);
    return Press::kTaken;
  }
  ignored_buttons_ |= bit;
  PressedOutside(p);
  return Press::kOutside;
}

void PointerPolicy::MouseUp(ScreenPoint p, uint16_t bit) {
  if ((ignored_buttons_ & bit) != 0) {
    ignored_buttons_ &= static_cast<uint16_t>(~bit);
    return;
  }
  // Let go off the strip (a pen lifted beside it), the pointer stays where
  // it was pulled in to.
  if (InsideRanges(p)) driver_.MoveTo(p.x, p.y);
  driver_.Release(bit);
}

void PointerPolicy::FingerMove(ScreenPoint p, int64_t finger) {
  // An empty finger_ equals no id, so a finger whose press was not taken moves nothing.
  if (finger_ == finger) driver_.MoveTo(p.x, p.y);
}

PointerPolicy::Press PointerPolicy::FingerDown(ScreenPoint p, int64_t finger) {
  if (finger_) return Press::kBusy;
  if (!driver_.PressAt(p.x, p.y, kLeftButton)) {
    PressedOutside(p);
    return Press::kOutside;
  }
  finger_ = finger;
  return Press::kTaken;
}

void PointerPolicy::FingerUp(ScreenPoint p, int64_t finger) {
  if (finger_ != finger) return;
  if (InsideRanges(p)) driver_.MoveTo(p.x, p.y);
  driver_.Release(kLeftButton);
  finger_.reset();
}

}  // namespace host
