/*
 * Runs the whole program on a scripted machine and checks the exit code and the record it leaves.
 * Without a mouse the run ends after a message, whose form depends on whether the output is a
 * terminal. With one, a child that only presses Esc takes the run through all three games by the
 * shortest way. The machine's options and its child must be set before RunProgram starts, since
 * ExitCodeOf comes back only when the program has ended.
 */
#include <gtest/gtest.h>

#include "flow/program.h"
#include "input/keyboard.h"
#include "sound/sound_switch.h"
#include "test_machine.h"

namespace {

using Kind = host::ScriptMachine::Event::Kind;

const char kMessage1[] = "Este programa necesita tener el ratón instalado para poder funcionar.";
const char kMessage2[] = "COMPRUEBALO POR FAVOR.";

host::ScriptMachine::Options NoMouse(bool terminal) {
  host::ScriptMachine::Options o;
  o.mouse_present = false;
  o.stdout_is_terminal = terminal;
  return o;
}

bool AnyDraw(const host::ScriptMachine& m) {
  for (const auto& e : m.Events())
    if (e.kind == Kind::kDraw) return true;
  return false;
}

TEST(Flow, WithoutAMouseThePlainMessageReadsAsTwoLines) {
  TestMachine m(NoMouse(false));
  EXPECT_EQ(ExitCodeOf(RunProgram), 1);
  // The line break stands only between the two messages; none follows the second.
  EXPECT_EQ(m->TextOutput(), std::string(kMessage1) + "\n" + kMessage2);
  EXPECT_FALSE(AnyDraw(*m));  // graphics never started
  // The clock is in microseconds, so dividing by 10000 gives hundredths: the message stays for
  // about one second before the program ends.
  EXPECT_NEAR(m->Now() / 10000.0, 100, 1);
}

TEST(Flow, WithoutAMouseATerminalGetsColoursAndCursorMoves) {
  TestMachine m(NoMouse(true));
  EXPECT_EQ(ExitCodeOf(RunProgram), 1);
  // In order: bright yellow, clear the screen, cursor home, then row 12, column 2 for the first
  // message; bright red and row 14, column 25 for the second; last, white and a reset of the
  // attributes. The cursor moves take the place of the line break.
  EXPECT_EQ(m->TextOutput(), std::string("\x1b[93m\x1b[2J\x1b[H\x1b[12;2H") + kMessage1 +
                                 "\x1b[91m\x1b[14;25H" + kMessage2 + "\x1b[37m\x1b[0m");
  EXPECT_FALSE(AnyDraw(*m));
}

// A child who presses Esc whenever the game waits for an answer.
void PressEscWhenWaiting(host::ScriptMachine& m) {
  // Typing only at a mouse read leaves the opening pauses at full length, and checking for waiting
  // keys keeps a second Esc from queueing behind one not yet read.
  if (m.CurrentPoll() == host::ScriptMachine::PollKind::kMouseRead && !m.KeysWaiting()) {
    m.Type(kEscKey);
  }
}

TEST(Flow, OpeningPicturesThenRangesThenEscLeavesEachGameInTurn) {
  TestMachine m;
  m->SetChild(PressEscWhenWaiting);
  EXPECT_EQ(ExitCodeOf(RunProgram), 1);

  std::vector<std::pair<std::string, int64_t>> pictures;
  // Stays -1 if no range is ever set, which the timing check against the second picture would then
  // catch.
  int64_t x_range_at = -1;
  for (const auto& e : m->Events()) {
    if (e.kind == Kind::kDraw && e.draw.kind == host::DrawRecord::Kind::kPicture)
      pictures.emplace_back(e.draw.name, e.time_us);
    if (e.kind == Kind::kSetXRange) {
      EXPECT_EQ(e.value, 4);
      EXPECT_EQ(e.value2, 131);
      x_range_at = e.time_us;
    }
    if (e.kind == Kind::kSetYRange) {
      EXPECT_EQ(e.value, 0);
      EXPECT_EQ(e.value2, 479);
    }
  }
  // Guards the fixed indexes below: two opening pictures, then two for each of the three games.
  ASSERT_GE(pictures.size(), 8u);
  EXPECT_EQ(pictures[0].first, "muneco0.pcx");
  EXPECT_EQ(pictures[1].first, "muneco1.pcx");
  EXPECT_NEAR((pictures[1].second - pictures[0].second) / 10000.0, 300, 1);
  EXPECT_NEAR((x_range_at - pictures[1].second) / 10000.0, 300, 1);
  EXPECT_GE(pictures[2].second, x_range_at);
  EXPECT_EQ(pictures[2].first.substr(0, 3), "sin");  // game 1's first turn
  EXPECT_EQ(pictures[3].first, "partes.pcx");
  // Esc ended game 1 after its first turn and game 2 at once: no reward
  // between them, and game 3 ended the program.
  const std::vector<std::string> rest({"silueta.pcx", "partes.pcx", "silueta.pcx", "partes.pcx"});
  std::vector<std::string> got;
  for (size_t i = 4; i < pictures.size(); ++i) got.push_back(pictures[i].first);
  EXPECT_EQ(got, rest);
  // No tone at all means that neither a jingle nor a reward tune was played.
  EXPECT_TRUE(m->SpeakerChanges().empty());
  ASSERT_GE(m->Events().size(), 2u);
  EXPECT_EQ(m->Events()[m->Events().size() - 2].kind, Kind::kTextMode);
  EXPECT_EQ(m->Events().back().kind, Kind::kEnd);
}

TEST(Flow, StartsWithTheSwitchOnWhateverAnEarlierRunLeft) {
  TestMachine m;
  soundSwitch = -1;  // after the fixture's own reset: the program must undo it
  m->SetChild(PressEscWhenWaiting);
  ExitCodeOf(RunProgram);
  // This child never presses the key that flips the switch, so the 1 can only come from the
  // program itself.
  EXPECT_EQ(soundSwitch, 1);
}

}  // namespace
