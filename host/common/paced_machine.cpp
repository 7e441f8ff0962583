#include "host/common/paced_machine.h"

#include <algorithm>

namespace host {

PacedMachine::PacedMachine(Pacing::Time start) : clock_(LocalTimeSinceMidnight(), start) {}

void PacedMachine::FollowScanner() {
  if (scanner_.TakeChanged()) ScanLightChanged(scanner_.TakeNewlyLit());
}

void PacedMachine::Asks() {
  mouse_.GameAsks();
  if (!scanner_.On()) return;
  scanner_.GameAsks(ScanMicros(Now()));
  FollowScanner();
}

void PacedMachine::RestPolling() {
  Pacing::Time until = PollRestUntil(Now());
  // The light moves, or a held press comes to count, on time.
  if (const auto due = scanner_.NextDue()) {
    until = std::min(until, Pacing::Time(std::chrono::microseconds(*due)));
  }
  RestUntil(until);
}

void PacedMachine::ReadTimeOfDay(uint16_t& hour, uint16_t& minute, uint16_t& second,
                                 uint16_t& hundredths) {
  // Reading the clock, the game waits: a click made meanwhile is no answer.
  mouse_.GameWaits();
  if (scanner_.On()) {
    scanner_.GameWaits(ScanMicros(Now()));
    FollowScanner();
  }
  if (!Serve()) RestUntil(pacing_.ClockRest(Now()));
  const Pacing::Time now = Now();
  const TimeOfDay t = clock_.At(now);
  pacing_.ClockShown(clock_.NextChange(now));
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.hundredths;
}

void PacedMachine::MouseRead(int16_t& x, int16_t& y, uint16_t& buttons) {
  Asks();
  const PointerReading driver{mouse_.X(), mouse_.Y(), mouse_.Buttons()};
  if (!Serve() && pacing_.MouseReadMayRest(driver)) RestPolling();
  mouse_.Read(x, y, buttons);
  pacing_.MouseTold({x, y, buttons});
}

bool PacedMachine::KeyWaiting() {
  Asks();
  if (!Serve() && pacing_.KeyWaitingMayRest(keys_.Waiting())) RestPolling();
  const bool waiting = keys_.Waiting();
  pacing_.KeyWaitingTold(waiting);
  return waiting;
}

uint8_t PacedMachine::ReadKeyChar() {
  // The PC's read waits for a key; so does this one, serving the host
  // meanwhile.
  Asks();
  Serve();
  while (!keys_.Waiting()) {
    if (!Serve()) RestPolling();
  }
  pacing_.KeyRead();
  const uint8_t c = keys_.Read();
  CharacterRead(c);
  return c;
}

}  // namespace host
