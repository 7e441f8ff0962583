#include "host/common/paced_machine.h"

namespace host {

PacedMachine::PacedMachine(Pacing::Time start) : clock_(LocalTimeSinceMidnight(), start) {}

void PacedMachine::ReadTimeOfDay(uint16_t& hour, uint16_t& minute, uint16_t& second,
                                 uint16_t& hundredths) {
  // Reading the clock, the game waits: a click made meanwhile is no answer.
  mouse_.GameWaits();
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
  mouse_.GameAsks();
  const PointerReading driver{mouse_.X(), mouse_.Y(), mouse_.Buttons()};
  if (!Serve() && pacing_.MouseReadMayRest(driver)) RestPolling();
  mouse_.Read(x, y, buttons);
  pacing_.MouseTold({x, y, buttons});
}

bool PacedMachine::KeyWaiting() {
  mouse_.GameAsks();
  if (!Serve() && pacing_.KeyWaitingMayRest(keys_.Waiting())) RestPolling();
  const bool waiting = keys_.Waiting();
  pacing_.KeyWaitingTold(waiting);
  return waiting;
}

uint8_t PacedMachine::ReadKeyChar() {
  // The PC's read waits for a key; so does this one, serving the host
  // meanwhile.
  mouse_.GameAsks();
  Serve();
  while (!keys_.Waiting()) {
    if (!Serve()) RestPolling();
  }
  pacing_.KeyRead();
  return keys_.Read();
}

}  // namespace host
