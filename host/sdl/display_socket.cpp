#include "host/sdl/display_socket.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <chrono>
#include <thread>

namespace host::sdl {

void DisplaySocket::Attach(SDL_Window* window) {
  fd_ = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display != nullptr) {
    fd_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

bool DisplaySocket::Readable() const {
  if (fd_ < 0) return true;
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

bool DisplaySocket::RestUntil(std::chrono::steady_clock::time_point until) const {
  auto left = until - std::chrono::steady_clock::now();
  if (left <= left.zero()) return false;
  if (fd_ < 0) {
    std::this_thread::sleep_until(until);
    return false;
  }
  // ppoll takes the time to the microsecond: the rests before a change of
  // the clock's hundredth are exact to well under a millisecond.
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  pollfd p{fd_, POLLIN, 0};
  return ppoll(&p, 1, &timeout, nullptr) > 0;
}

}  // namespace host::sdl
