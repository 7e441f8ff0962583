/*
 * Launches a speech server process and reports by its exit status whether it came up.
 * StartSpeechServer first builds the argument and environment strings, then takes raw pointer
 * arrays over them, spawns with signals and descriptors reset, and blocks until the launched
 * process ends. The calling thread is held for that whole time, so it must be one that may wait.
 */
#include "host/sdl/desktop_voice_spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace host::sdl {

namespace {

constexpr std::string_view kLatencyVariable = "PULSE_LATENCY_MSEC=";

// The pointers borrow the strings' own buffers: `strings` must outlive the result and stay
// unchanged meanwhile. The closing null marks the end of the array for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::vector<std::string> SpeechServerEnvironment(const char* const* environment) {
  std::vector<std::string> out;
  bool latency_given = false;
  for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    // The prefix includes the equals sign, so a longer name with the same beginning does not
    // match, while a variable set to nothing still counts as given.
    latency_given = latency_given || variable.starts_with(kLatencyVariable);
    out.emplace_back(variable);
  }
  if (!latency_given) {
    out.push_back(std::string(kLatencyVariable) + std::to_string(kStreamLatencyMs));
  }
  return out;
}

std::vector<std::string> SpeechServerCommand(const char* speechd_cmd,
                                             const std::string& socket_path) {
  // An empty value counts as unset. Any other is taken whole as the program's name, with no
  // splitting at spaces.
  const std::string command =
      speechd_cmd != nullptr && *speechd_cmd != '\0' ? speechd_cmd : "speech-dispatcher";
  return {command,       "--spawn",       "--communication-method",
          "unix_socket", "--socket-path", socket_path};
}

bool StartSpeechServer(const std::string& socket_path) {
  std::vector<std::string> command = SpeechServerCommand(std::getenv("SPEECHD_CMD"), socket_path);
  std::vector<std::string> environment = SpeechServerEnvironment(environ);
  std::vector<char*> argv = Pointers(command);
  std::vector<char*> envp = Pointers(environment);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The calling thread blocks every signal and the game ignores SIGPIPE:
  // the server is to get neither (it could not be told to end otherwise).
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // Ignored signals stay ignored across exec, so they must be put back to default explicitly.
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // The game's own connections (the display's, the sound server's) are not
  // the server's to keep open, and what it says as it starts is not the
  // game's to print.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Actions run in the order added: descriptors 0 to 2 are replaced first, then everything from 3
  // up is closed.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  pid_t child = -1;
  // The error comes back as the return value, not in errno.
  const int failed = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return false;
  int status = 0;
  // An interrupted wait is taken up again; any other error counts as a failed start.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace host::sdl
