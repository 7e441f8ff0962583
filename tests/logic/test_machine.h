// A script machine set up as the current machine, with the game's state as
// a fresh process finds it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "flow/game_state.h"
#include "host/script/script_machine.h"

class TestMachine {
 public:
  explicit TestMachine(host::ScriptMachine::Options options = {}) : machine_(Prepare(options)) {
    host::SetMachine(&machine_);
    ResetGameState();
  }
  ~TestMachine() { host::SetMachine(nullptr); }

  host::ScriptMachine& operator*() { return machine_; }
  host::ScriptMachine* operator->() { return &machine_; }

 private:
  static host::ScriptMachine::Options Prepare(host::ScriptMachine::Options options) {
    if (options.picture_dir.empty()) options.picture_dir = CUERPO_BUILD_PICTURES;
    return options;
  }
  host::ScriptMachine machine_;
};

using host::ExitCodeOf;

// A fresh, empty folder for the files of one test; tests run in parallel
// processes, so the name carries the process id.
inline std::filesystem::path FreshFolder(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("cuerpo-test-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
