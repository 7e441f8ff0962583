// SIGINT (Ctrl+C in the terminal), SIGTERM and SIGHUP (the terminal closed)
// end the game at once with exit code 1. The handler only raises a flag;
// the next host call sees it and ends the program with the full clean-up
// (sound off, window closed, terminal colours reset), which is not safe to
// do inside a signal handler.
//
// SIGPIPE is ignored: a closed pipe on standard output is a failed write,
// not the end of the game.
#pragma once

namespace host::sdl {

void InstallLeaveSignals();
bool LeaveSignalled();

}  // namespace host::sdl
