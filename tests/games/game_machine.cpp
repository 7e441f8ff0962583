#include "game_machine.h"

#include "display/drawing.h"
#include "display/picture.h"
#include "display/video_mode.h"
#include "flow/game_state.h"

host::ScriptMachine::Options NoPictures(uint32_t start_hundredths) {
  host::ScriptMachine::Options options;
  options.start_hundredths = start_hundredths;
  options.picture_dir = "/nonexistent/cuerpo-pictures";
  // A whole run takes a few hundred seconds of virtual time; a game that
  // waits for an answer the script never gives is stopped well before the
  // default four hours.
  options.time_limit_us = 30LL * 60 * 1000000;
  return options;
}

GameMachine::GameMachine(host::ScriptMachine::Options options) : machine_(std::move(options)) {
  host::SetMachine(&machine_);
  ResetGameState();
}

GameMachine::~GameMachine() { host::SetMachine(nullptr); }

void GameMachine::StartPlayScreen() {
  StartGraphics();
  SelectDisplayType(kDisplayTypeVga16);
  SetDisplayMode(1);
}

SoloGame::SoloGame(host::ScriptMachine::Action child, host::ScriptMachine::Options options)
    : machine(std::move(options)) {
  machine.StartPlayScreen();
  start = machine.Mark();
  if (child) machine->SetChild(std::move(child));
}

std::vector<std::string> SoloGame::Lines(Waits waits) const {
  return Transcript(*machine, start, SIZE_MAX, waits);
}

std::vector<size_t> SoloGame::Pictures(std::string_view name) const {
  return PictureIndices(*machine, name, start);
}
