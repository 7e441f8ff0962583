#include "host/common/scanner.h"

#include "host/common/scan_bands.h"

namespace host {

Scanner::Scanner(const Settings& settings, KeyBuffer& keys) : keys_(keys) { Configure(settings); }

void Scanner::Configure(const Settings& settings) {
  switches_ = settings.switches;
  band_us_ = int64_t{settings.band_ms} * 1000;
  hold_us_ = int64_t{settings.hold_ms} * 1000;
  debounce_us_ = int64_t{settings.debounce_ms} * 1000;
  lit_.reset();
  down_ = false;
  counted_up_us_.reset();
}

std::optional<Scanner::Switch> SwitchOfKey(const KeyPress& press, int switches) {
  if (switches == 0 || press.alt || press.ctrl || press.meta) return std::nullopt;
  if (press.key == Key::kCharacter && press.code == ' ') {
    return switches == 2 ? Scanner::Switch::kMove : Scanner::Switch::kTake;
  }
  if (press.key == Key::kEnter || press.key == Key::kSecondEnter) return Scanner::Switch::kTake;
  return std::nullopt;
}

Scanner::Switch SwitchOfButton(bool right_button, int switches) {
  return right_button && switches == 2 ? Scanner::Switch::kMove : Scanner::Switch::kTake;
}

void Scanner::Light(int band, int64_t now_us) {
  lit_ = band;
  lit_since_us_ = now_us;
  newly_lit_ = true;
  changed_ = true;
}

// With one switch the light moves on by itself: brought up to `now_us`.
void Scanner::Advance(int64_t now_us) {
  if (switches_ != 1 || !lit_) return;
  while (now_us - lit_since_us_ >= band_us_) {
    lit_since_us_ += band_us_;
    lit_ = (*lit_ + 1) % kScanBandCount;
    newly_lit_ = true;
    changed_ = true;
  }
}

void Scanner::Act(Switch which, int64_t now_us) {
  if (!lit_) return;
  if (which == Switch::kMove && switches_ == 2) {
    Light((*lit_ + 1) % kScanBandCount, now_us);
    return;
  }
  keys_.PushChar(static_cast<uint8_t>(kScanBands[*lit_].digit));
}

// A press held long enough counts at the moment it had been held `sostener`,
// with the band lit at that moment.
void Scanner::Catch(int64_t now_us) {
  if (down_ && !counted_ && !ignored_ && now_us - down_since_us_ >= hold_us_) {
    const int64_t counts_at = down_since_us_ + hold_us_;
    Advance(counts_at);
    counted_ = true;
    Act(down_switch_, counts_at);
  }
  Advance(now_us);
}

void Scanner::GameAsks(int64_t now_us) {
  if (!On()) return;
  if (!lit_) Light(0, now_us);
  Catch(now_us);
}

void Scanner::GameWaits(int64_t now_us) {
  if (!On() || !lit_) return;
  Catch(now_us);
  lit_.reset();
  newly_lit_ = false;
  changed_ = true;
  // A press still held when the game stops asking is no answer to what
  // comes next.
  if (down_ && !counted_) ignored_ = true;
}

void Scanner::SwitchDown(Switch which, int64_t now_us) {
  if (!On()) return;
  // A press while one is held: the release of the one held was lost (a
  // browser may drop it), or it is the other switch. The held one ends now.
  if (down_) SwitchUp(down_switch_, now_us);
  down_ = true;
  counted_ = false;
  down_switch_ = which;
  down_since_us_ = now_us;
  const bool bounce = counted_up_us_ && now_us - *counted_up_us_ < debounce_us_;
  ignored_ = !lit_ || bounce;
  if (lit_) Catch(now_us);
}

void Scanner::SwitchUp(Switch which, int64_t now_us) {
  if (!On() || !down_ || which != down_switch_) return;
  if (lit_) Catch(now_us);
  if (counted_) counted_up_us_ = now_us;
  down_ = false;
}

bool Scanner::TakeNewlyLit() {
  const bool newly = newly_lit_;
  newly_lit_ = false;
  return newly;
}

bool Scanner::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

std::optional<int64_t> Scanner::NextDue() const {
  if (!lit_) return std::nullopt;
  std::optional<int64_t> due;
  if (switches_ == 1) due = lit_since_us_ + band_us_;
  if (down_ && !counted_ && !ignored_) {
    const int64_t counts_at = down_since_us_ + hold_us_;
    if (!due || counts_at < *due) due = counts_at;
  }
  return due;
}

}  // namespace host
