// A script machine made the current machine for one test, with the game's
// state put back as a fresh run would find it (ResetGameState).
#pragma once

#include <cstdint>
#include <string>

#include "host/script/script_machine.h"
#include "record.h"

// Options for a machine without pictures: every picture gives result -1 and
// leaves the screen as it was, which the game allows. The record still holds
// every name, position and order, and screen memory holds only what the game
// draws itself (frame, bars, arrows).
host::ScriptMachine::Options NoPictures(uint32_t start_hundredths = 9u * 360000u);

class GameMachine {
 public:
  explicit GameMachine(host::ScriptMachine::Options options = NoPictures());
  ~GameMachine();
  GameMachine(const GameMachine&) = delete;
  GameMachine& operator=(const GameMachine&) = delete;

  host::ScriptMachine& operator*() { return machine_; }
  host::ScriptMachine* operator->() { return &machine_; }
  const host::ScriptMachine& operator*() const { return machine_; }
  const host::ScriptMachine* operator->() const { return &machine_; }

  // What the program does before its first game, so that a single game can
  // be played on its own: the 640x480 screen and the display type.
  void StartPlayScreen();

  // Index of the next event to be recorded: marks the start of what a test
  // wants to look at.
  size_t Mark() const { return machine_.Events().size(); }

 private:
  host::ScriptMachine machine_;
};

// One game (or one turn) played on its own on a fresh machine, with the
// play screen started and the record read from just after that.
struct SoloGame {
  explicit SoloGame(host::ScriptMachine::Action child = nullptr,
                    host::ScriptMachine::Options options = NoPictures());
  std::vector<std::string> Lines(Waits waits = Waits::kHidden) const;
  std::vector<size_t> Pictures(std::string_view name) const;
  int64_t TimeOf(size_t index) const { return machine->Events()[index].time_us; }

  GameMachine machine;
  size_t start = 0;
};

using host::ExitCodeOf;
