#include "host/common/doll_tap.h"

#include "host/machine.h"

namespace host {

namespace {
// The palette picture's last column; the doll is everything right of it.
constexpr int kPaletteLastColumn = 135;
}  // namespace

bool OnTheDoll(ScreenPoint p) {
  return p.x > kPaletteLastColumn && p.x < kScreenWidth && p.y >= 0 && p.y < kScreenHeight;
}

void ListenForDollTaps(PointerPolicy& policy, const MouseDriver& driver, SpeechGate& speech) {
  policy.SetPressOutsideListener([&driver, &speech](ScreenPoint p) {
    if (OnTheDoll(p) && driver.GameAsking()) speech.AskAgain();
  });
}

}  // namespace host
