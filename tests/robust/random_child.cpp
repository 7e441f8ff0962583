#include "random_child.h"

#include <array>
#include <sstream>

namespace {

// Keys that have no character: arrows, Home/End, PgUp/PgDn, Ins/Del, F1-F10,
// and Alt+F6, whose scan code 109 is the character "m" (as the right
// arrow's 77 is "M").
constexpr std::array<uint8_t, 20> kScanCodes = {72, 75, 77, 80, 71, 79, 73, 81, 82, 83,
                                                59, 60, 61, 62, 63, 64, 65, 66, 67, 109};

}  // namespace

RandomChild::RandomChild(uint64_t seed) : random_(seed) {
  // From a few milliseconds between moves (mashing) to a second and a half.
  static constexpr std::array<int64_t, 6> kGaps = {3000, 20000, 80000, 250000, 600000, 1500000};
  mean_gap_us_ = kGaps[random_() % kGaps.size()];
  // Half the children never press Esc, so that many runs go to the end.
  static constexpr std::array<int, 6> kEsc = {0, 0, 0, 1, 3, 10};
  esc_weight_ = kEsc[random_() % kEsc.size()];
  hold_weight_ = static_cast<int>(random_() % 30);
}

std::string RandomChild::Describe() const {
  std::ostringstream s;
  s << "gap " << mean_gap_us_ / 1000 << " ms, Esc weight " << esc_weight_ << ", hold weight "
    << hold_weight_;
  return s.str();
}

int64_t RandomChild::Gap() {
  std::exponential_distribution<double> gap(1.0 / static_cast<double>(mean_gap_us_));
  return 1 + static_cast<int64_t>(gap(random_));
}

uint16_t RandomChild::SomeButtons() {
  // Mostly the left button; also the right one, both, the middle one.
  static constexpr std::array<uint16_t, 10> kMasks = {1, 1, 1, 1, 1, 2, 2, 3, 4, 7};
  return kMasks[random_() % kMasks.size()];
}

void RandomChild::TypeSomething(host::ScriptMachine& m) {
  const int burst = 1 + static_cast<int>(random_() % 4 == 0 ? random_() % 6 : 0);
  for (int i = 0; i < burst; ++i) {
    // Weights: digits 30, "m"/"M" 8, extended keys 10, letters 14, other
    // bytes 6 (Enter, Backspace, Tab, code page 437 letters, 0), Esc.
    const int total = 30 + 8 + 10 + 14 + 6 + esc_weight_;
    int pick = static_cast<int>(random_() % total);
    if ((pick -= 30) < 0) {
      m.Type(static_cast<uint8_t>('0' + random_() % 10));
    } else if ((pick -= 8) < 0) {
      m.Type(random_() % 2 ? 'm' : 'M');
    } else if ((pick -= 10) < 0) {
      m.TypeExtended(kScanCodes[random_() % kScanCodes.size()]);
    } else if ((pick -= 14) < 0) {
      m.Type(static_cast<uint8_t>((random_() % 2 ? 'a' : 'A') + random_() % 26));
    } else if ((pick -= 6) < 0) {
      m.Type(static_cast<uint8_t>(random_() % 256));
    } else {
      m.Type(27);
    }
  }
}

void RandomChild::Act(host::ScriptMachine& m) {
  // Weights: keys 45, clicks 30, holds (hold_weight_), pointer moves 10.
  const int total = 45 + 30 + hold_weight_ + 10;
  int pick = static_cast<int>(random_() % total);
  if ((pick -= 45) < 0) {
    TypeSomething(m);
  } else if ((pick -= 30) < 0) {
    const uint16_t buttons = SomeButtons();
    m.MovePointer(m.Mouse().X(), static_cast<int>(random_() % 480));
    m.Press(buttons);
    m.Release(buttons);
  } else if ((pick -= hold_weight_) < 0) {
    const uint16_t buttons = SomeButtons();
    m.MovePointer(m.Mouse().X(), static_cast<int>(random_() % 480));
    m.Press(buttons);
    const int64_t hold_us = 10000 + static_cast<int64_t>(random_() % 4000000);
    m.Schedule(m.Now() + hold_us, [buttons](host::ScriptMachine& mm) { mm.Release(buttons); });
  } else {
    m.MovePointer(static_cast<int>(random_() % 640), static_cast<int>(random_() % 480));
  }
}

void RandomChild::operator()(host::ScriptMachine& m) {
  if (m.Now() < next_at_us_) return;
  Act(m);
  next_at_us_ = m.Now() + Gap();
}
