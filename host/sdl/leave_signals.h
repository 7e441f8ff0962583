// What asks the game to end at once: SIGINT (Ctrl+C in the terminal),
// SIGTERM, SIGHUP (the terminal closed), closing the window, Alt+F4 and
// Ctrl+Break, all with exit code 1. The signal handler only raises a flag;
// the next host call sees it and ends the program with the full clean-up
// (sound off, window closed, terminal colours reset), which is not safe to
// do inside a signal handler. The handler does not restart an interrupted
// call, so a read or an open that waits is given back to the game at once.
//
// Should the game not reach a host call soon (a library waiting on a sound
// server that never answers, say), a watchdog thread ends the process on
// its own after kGrace: the terminal's colours reset, exit code 1. The
// window and the sound stream go with the process's connections.
//
// SIGPIPE is ignored: a closed pipe on standard output is a failed write,
// not the end of the game.
#pragma once

#include <chrono>

namespace host::sdl {

inline constexpr std::chrono::milliseconds kGrace{50};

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
