// SIGINT (Ctrl+C in the terminal), SIGTERM and SIGHUP (the terminal closed)
// end the game at once with exit code 1. The handler raises a flag; the
// next host call sees it and ends the program with the full clean-up (sound
// off, window closed, terminal colours reset), which is not safe to do
// inside a signal handler. The handler does not restart an interrupted call,
// so a read or an open that waits is given back to the game at once.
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

}  // namespace host::sdl
