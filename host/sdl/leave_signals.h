// SIGINT (Ctrl+C in the terminal) and SIGTERM end the game at once. The
// handler only raises a flag; the next host call sees it and ends the
// program with the full clean-up (sound off, window closed, terminal
// colours reset), which is not safe to do inside a signal handler.
#pragma once

namespace host::sdl {

void InstallLeaveSignals();
bool LeaveSignalled();

}  // namespace host::sdl
