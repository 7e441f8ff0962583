// What asks the game to end at once: SIGINT (Ctrl+C in the terminal),
// SIGTERM, closing the window, Alt+F4 and Ctrl+Break. The signal handler
// only raises a flag; the next host call sees it and ends the program with
// the full clean-up (sound off, window closed, terminal colours reset),
// which is not safe to do inside a signal handler.
#pragma once

namespace host::sdl {

void InstallLeaveSignals();
bool LeaveSignalled();

// The window's own requests to leave, and the signals'.
class LeaveRequest {
 public:
  void Ask() { asked_ = true; }
  bool Asked() const { return asked_ || LeaveSignalled(); }

 private:
  bool asked_ = false;
};

}  // namespace host::sdl
