// The game on this computer: the SDL machine under the game's program.
#include "flow/program.h"
#include "host/machine.h"
#include "host/sdl/sdl_machine.h"

int main() {
  host::sdl::SdlMachine machine;
  host::SetMachine(&machine);
  RunProgram();
}
