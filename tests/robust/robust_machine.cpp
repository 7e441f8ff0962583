/*
 * Registers each machine as the current one and clears that on destruction, so one must be gone
 * before the next is made. Draws go to the base class, then the listener, then the observer.
 */
#include "robust_machine.h"

#include <algorithm>

#include "flow/game_state.h"
#include "flow/program.h"

RobustMachine::RobustMachine(Options options) : ScriptMachine(std::move(options)) {
  host::SetMachine(this);
  ResetGameState();
}

RobustMachine::~RobustMachine() { host::SetMachine(nullptr); }

void RobustMachine::ObserveDraws(DrawObserver observer) {
  observer_ = std::move(observer);
  before_.assign(Screen(), Screen() + host::kScreenPixels);
}

void RobustMachine::Record(const host::DrawRecord& record) {
  ScriptMachine::Record(record);
  if (listener_) listener_(record);
  if (!observer_) return;
  observer_(record, before_.data(), Screen());
  // Copied only after the observer has run, so this screen becomes the next call's "before".
  std::copy(Screen(), Screen() + host::kScreenPixels, before_.begin());
}

RunEnd RunWholeProgram() {
  RunEnd end;
  try {
    RunProgram();
  } catch (const host::ProgramEnded& e) {
    end.how = RunEnd::How::kEnded;
    end.code = e.code;
  } catch (const host::ScriptTimeout&) {
    end.how = RunEnd::How::kTimedOut;
  }
  return end;
}
