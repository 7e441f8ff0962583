#include "host/sdl/leave_signals.h"

#include <csignal>

namespace host::sdl {

namespace {
volatile std::sig_atomic_t leave_signalled = 0;

extern "C" void OnLeaveSignal(int) { leave_signalled = 1; }
}  // namespace

void InstallLeaveSignals() {
  struct sigaction action {};
  action.sa_handler = OnLeaveSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool LeaveSignalled() { return leave_signalled != 0; }

}  // namespace host::sdl
