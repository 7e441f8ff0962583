// The game on this computer: the SDL machine under the game's program.
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "flow/program.h"
#include "host/common/settings.h"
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

// The adult's choices: the settings file, then the options over it. Each
// choice that is not one is said in a line of its own; the game then
// starts with its default. --help lists the choices and ends.
host::Settings ReadSettings(int argc, char** argv) {
  bool wants_help = false;
  const host::SettingsRead read = host::ReadDesktopSettings(
      host::SettingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
      std::span<const char* const>(argv, static_cast<size_t>(argc)), wants_help);
  for (const std::string& complaint : read.complaints) {
    std::fprintf(stderr, "cuerpo: %s\n", complaint.c_str());
  }
  if (wants_help) {
    std::printf(
        "Usage: cuerpo [--NAME=VALUE]...\n"
        "Las partes del cuerpo, a picture game. Each choice can also be a line NAME=VALUE in\n"
        "$XDG_CONFIG_HOME/cuerpo/ajustes (~/.config/cuerpo/ajustes); an option wins over it.\n"
        "%s",
        host::SettingsHelp().c_str());
    std::exit(0);
  }
  return read.settings;
}

}  // namespace

int main(int argc, char** argv) {
  OpenStandardDescriptors();
  const host::Settings settings = ReadSettings(argc, argv);
  // The adult's choice, else the computer's language where it is one of
  // ours, else Spanish.
  const host::Language language = settings.language.value_or(
      host::LanguageOfEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                  std::getenv("LC_MESSAGES"), std::getenv("LANG")));
  host::sdl::SdlMachine machine(language, settings);
  host::SetMachine(&machine);
  RunProgram();
}
