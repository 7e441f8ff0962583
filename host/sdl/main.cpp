// The game on this computer: the SDL machine under the game's program.
#include <fcntl.h>

#include <cerrno>

#include "flow/program.h"
#include "host/machine.h"
#include "host/sdl/sdl_machine.h"

namespace {

// Standard input, output and error are open before anything else is: a
// closed one would be the next descriptor opened (the display's connection,
// say), and a library's message to "standard error" would then go into the
// display's protocol stream and hang it. A closed one is opened on
// /dev/null.
void OpenStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the one just found closed.
    if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) break;
  }
}

}  // namespace

int main() {
  OpenStandardDescriptors();
  host::sdl::SdlMachine machine;
  host::SetMachine(&machine);
  RunProgram();
}
