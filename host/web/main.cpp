// The game in a web page: the web machine under the game's program. The
// page starts it after the player's first tap (app.js).
#include "flow/program.h"
#include "host/machine.h"
#include "host/web/web_machine.h"

int main() {
  static host::web::WebMachine machine;
  host::SetMachine(&machine);
  RunProgram();
}
