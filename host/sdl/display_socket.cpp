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

void DisplaySocket::Rest() const {
  if (fd_ < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return;
  }
  pollfd p{fd_, POLLIN, 0};
  poll(&p, 1, 1);
}

}  // namespace host::sdl
