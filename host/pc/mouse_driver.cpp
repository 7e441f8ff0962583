#include "host/pc/mouse_driver.h"

#include <algorithm>
#include <utility>

namespace host {

void MouseDriver::Reset() { *this = MouseDriver(); }

void MouseDriver::Show() {
  if (counter_ < 0) ++counter_;
}

void MouseDriver::Hide() {
  // The PC driver keeps the counter in 16 bits; nothing here hides that
  // often, but a runaway caller must not overflow an int.
  if (counter_ > -32768) --counter_;
}

void MouseDriver::SetXRange(int16_t min, int16_t max) {
  if (min > max) std::swap(min, max);
  min_x_ = min;
  max_x_ = max;
  MoveTo(x_, y_);
}

void MouseDriver::SetYRange(int16_t min, int16_t max) {
  if (min > max) std::swap(min, max);
  min_y_ = min;
  max_y_ = max;
  MoveTo(x_, y_);
}

void MouseDriver::MoveTo(int x, int y) {
  x_ = static_cast<int16_t>(std::clamp(x, static_cast<int>(min_x_), static_cast<int>(max_x_)));
  y_ = static_cast<int16_t>(std::clamp(y, static_cast<int>(min_y_), static_cast<int>(max_y_)));
}

void MouseDriver::Press(uint16_t bits) {
  buttons_ |= bits;
  if (asking_) {
    unseen_presses_ |= bits;
  } else {
    unseen_presses_ &= static_cast<uint16_t>(~bits);
  }
  deferred_releases_ &= static_cast<uint16_t>(~bits);
}

bool MouseDriver::PressAt(int x, int y, uint16_t bits) {
  if (x < min_x_ - kPressReach || x > max_x_ + kPressReach || y < min_y_ || y > max_y_) {
    return false;
  }
  MoveTo(x, y);
  Press(bits);
  return true;
}

void MouseDriver::GameWaits() {
  asking_ = false;
  // A tap the game never read is forgotten; a button still down stays down.
  buttons_ &= static_cast<uint16_t>(~deferred_releases_);
  deferred_releases_ = 0;
  unseen_presses_ = 0;
}

void MouseDriver::Release(uint16_t bits) {
  uint16_t unseen = bits & unseen_presses_;
  deferred_releases_ |= unseen;
  buttons_ &= static_cast<uint16_t>(~(bits & ~unseen));
}

void MouseDriver::Read(int16_t& x, int16_t& y, uint16_t& buttons) {
  x = x_;
  y = y_;
  buttons = buttons_;
  asking_ = true;
  unseen_presses_ = 0;
  buttons_ &= static_cast<uint16_t>(~deferred_releases_);
  deferred_releases_ = 0;
}

}  // namespace host
