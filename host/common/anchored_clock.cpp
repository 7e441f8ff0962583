/*
 * Turns steady-clock instants into a time of day by adding the time elapsed since the start to a
 * local time taken once. At and NextChange count the same hundredths from the same anchor, so the
 * instant one returns is where the other's reading changes.
 */
#include "host/common/anchored_clock.h"

#include <ctime>

namespace host {

using std::chrono::microseconds;

namespace {
constexpr long long kHundredthsPerDay = 24LL * 60 * 60 * 100;
}

AnchoredClock::AnchoredClock(microseconds since_midnight, Steady::time_point start)
    : anchor_(since_midnight), start_(start) {}

TimeOfDay AnchoredClock::At(Steady::time_point now) const {
  microseconds elapsed = std::chrono::duration_cast<microseconds>(now - start_);
  if (elapsed.count() < 0) elapsed = microseconds(0);
  // Folds at midnight: 86399995000 + 10000 microseconds give 8640000 hundredths, which read as
  // 00:00:00.00.
  long long hundredths = ((anchor_ + elapsed).count() / 10000) % kHundredthsPerDay;
  TimeOfDay t;
  t.hundredths = static_cast<uint16_t>(hundredths % 100);
  t.second = static_cast<uint16_t>(hundredths / 100 % 60);
  t.minute = static_cast<uint16_t>(hundredths / 6000 % 60);
  // No remainder is needed: the fold above keeps the hour at 23 or less.
  t.hour = static_cast<uint16_t>(hundredths / 360000);
  return t;
}

AnchoredClock::Steady::time_point AnchoredClock::NextChange(Steady::time_point now) const {
  microseconds elapsed = std::chrono::duration_cast<microseconds>(now - start_);
  if (elapsed.count() < 0) elapsed = microseconds(0);
  // Midnight falls on a hundredth too, so the next change is always the
  // next whole hundredth of the anchored count.
  long long next = ((anchor_ + elapsed).count() / 10000 + 1) * 10000;
  // With an anchor of 12345 microseconds and none elapsed, next is 20000, so the change comes 7655
  // microseconds after the start.
  return start_ + (microseconds(next) - anchor_);
}

microseconds LocalTimeSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto whole = std::chrono::system_clock::from_time_t(seconds);
  auto fraction = std::chrono::duration_cast<microseconds>(now - whole);
  // to_time_t may round up instead of down, which would make the fraction negative.
  if (fraction.count() < 0) fraction = microseconds(0);
  long long s = local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
  if (s >= 86400) s = 86399;  // a leap second reads as the last second of the day
  return microseconds(s * 1000000LL) + fraction;
}

}  // namespace host
