// The connection to the display, watched directly: a waiting game reads the
// clock a thousand times a second, and asking SDL to pump its events on
// every read costs more than the rest of the wait together. Looking whether
// the display's socket has anything to read is a single cheap call; SDL is
// asked to pump when it has, and at least every few milliseconds for what
// does not come through the socket (sound devices, SDL's own events).
//
// On displays whose socket SDL does not tell (anything but X11), every read
// pumps.
#pragma once

#include <SDL.h>

#include <chrono>

namespace host::sdl {

class DisplaySocket {
 public:
  void Attach(SDL_Window* window);
  void Detach() { fd_ = -1; }
  bool Known() const { return fd_ >= 0; }

  // True when the display has sent something not yet read.
  bool Readable() const;
  // Rests until `until`, less when the display sends something; true then.
  bool RestUntil(std::chrono::steady_clock::time_point until) const;

 private:
  int fd_ = -1;
};

}  // namespace host::sdl
