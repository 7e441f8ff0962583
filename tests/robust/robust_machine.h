// A script machine for the robustness tests: it is made the current machine
// for its lifetime (with the game's state of an earlier run forgotten, as
// a fresh process would have it), and it tells an observer about every
// display operation together with the screen as it was just before.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/script/script_machine.h"

class RobustMachine : public host::ScriptMachine {
 public:
  // Called after each display operation: what it was, the screen before it
  // and the screen after it (640x480 colour indices).
  using DrawObserver =
      std::function<void(const host::DrawRecord&, const uint8_t* before, const uint8_t* after)>;

  explicit RobustMachine(Options options);
  ~RobustMachine() override;
  RobustMachine(const RobustMachine&) = delete;
  RobustMachine& operator=(const RobustMachine&) = delete;

  // Keeping the screen before each operation costs a copy of it per
  // operation; without an observer nothing is copied.
  void ObserveDraws(DrawObserver observer);
  // Called after each display operation, without copies of the screen.
  void ListenToDraws(std::function<void(const host::DrawRecord&)> listener) {
    listener_ = std::move(listener);
  }

  void Record(const host::DrawRecord& record) override;

 private:
  DrawObserver observer_;
  std::function<void(const host::DrawRecord&)> listener_;
  std::vector<uint8_t> before_;
};

// How a run of the whole program ended.
struct RunEnd {
  enum class How { kEnded, kTimedOut, kReturned } how = How::kReturned;
  int code = -1;
};

// Runs the whole program on the current machine until it ends.
RunEnd RunWholeProgram();
