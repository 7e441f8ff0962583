// Whole runs, from the first opening picture to the exit code, played by
// scripted children.
#include <gtest/gtest.h>

#include <set>

#include "children.h"
#include "flow/program.h"
#include "game_machine.h"
#include "games/doll_strips.h"
#include "rewards.h"
#include "sound/sound_switch.h"

namespace {

// The three rewards of a run that reached its end: after the last turn of
// game 1 (once its jingle ended), after game 2's finished doll, and after
// game 3's last answer.
struct RunRewards {
  RewardHeard after[3];
};

RunRewards RewardsOf(const host::ScriptMachine& m) {
  const std::vector<size_t> silhouettes = PictureIndices(m, "silueta.pcx");
  EXPECT_EQ(silhouettes.size(), 2u);
  const std::vector<size_t> bien1 = PictureIndices(m, "bien.pcx", 0, silhouettes.at(0));
  const std::vector<size_t> bien2 =
      PictureIndices(m, "bien.pcx", silhouettes.at(0), silhouettes.at(1));
  const size_t text_mode =
      FindEvent(m, [](const Event& e) { return e.kind == EventKind::kTextMode; });
  const auto hides = FindEvents(
      m, [](const Event& e) { return e.kind == EventKind::kMouseHide; }, 0, text_mode);
  RunRewards rewards;
  rewards.after[0] = RewardBetween(m, EndOfNote(m, bien1.back(), 9), silhouettes[0]);
  rewards.after[1] = RewardBetween(m, bien2.back(), silhouettes[1]);
  rewards.after[2] = RewardBetween(m, hides.back(), text_mode);
  return rewards;
}

TEST(WholeRun, AChildWhoAnswersEverythingRightByDigitsHearsThreeTunesAndLeavesWithCodeZero) {
  for (uint32_t seed = 0; seed < 4; ++seed) {
    SCOPED_TRACE(seed);
    GameMachine m(NoPictures(11u * 360000u + 3331u * seed));
    m->SetChild(RightByDigits());
    EXPECT_EQ(ExitCodeOf(RunProgram), 0);

    const size_t first_turn =
        FindEvent(*m, [](const Event& e) { return IsPictureStartingWith(e, "sin"); });
    EXPECT_EQ(Transcript(*m, 0, first_turn, Waits::kShown),
              std::vector<std::string>({"mouse reset", "graphics", "muneco0.pcx 0,0", "wait 300",
                                        "muneco1.pcx 0,0", "wait 300", "x range 4..131",
                                        "y range 0..479"}));
    std::set<std::string> turns;
    for (size_t i : FindEvents(*m, [](const Event& e) { return IsPictureStartingWith(e, "sin"); }))
      turns.insert(m->Events()[i].draw.name);
    EXPECT_EQ(turns.size(), 14u);
    EXPECT_TRUE(PictureIndices(*m, "mal.pcx").empty());
    // 14 turns, 6 parts and the finished doll, 6 arrows.
    EXPECT_EQ(PictureIndices(*m, "bien.pcx").size(), 14u + 7u + 6u);

    const RunRewards rewards = RewardsOf(*m);
    for (int game = 0; game < 3; ++game) {
      EXPECT_GE(rewards.after[game].tune, 1) << "after game " << game + 1;
    }
    const auto& events = m->Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(Transcript(*m, events.size() - 2, SIZE_MAX),
              std::vector<std::string>({"text mode", "end 0"}));
    EXPECT_FALSE(m->SpeakerIsOn());
  }
}

// A child who clicks, and before each right click makes the mistakes its
// game allows: in game 1 a wrong band and a row between bands (both wrong),
// in game 2 the band of a part already on the doll (wrong) and a row
// between bands (nothing), in game 3 a wrong band. It presses "m" or "M"
// before the right answer of the first questions of each game, as many
// times as `presses` says for that game.
host::ScriptMachine::Action ClickingChild(std::array<int, 3> presses) {
  return PlanningChild([presses](const Question& q) {
    std::vector<Move> moves;
    const BodyPart other = BodyPartNumbered(PartNumber(q.answer) % 6 + 1);
    int game = 0;
    switch (q.game) {
      case Game::kMissingPart:
        moves = {ClickBandOf(other), ClickRow(100)};
        game = 0;
        break;
      case Game::kBuildDoll:
        for (BodyPart part : kAllParts) {
          if (PlacedParts[part] == 1) {
            moves.push_back(ClickBandOf(part));
            break;
          }
        }
        moves.push_back(ClickRow(100));
        game = 1;
        break;
      case Game::kPointToPart:
        moves = {ClickBandOf(other)};
        game = 2;
        break;
    }
    if (q.number <= presses[game]) moves.push_back(TypeKey(q.number % 2 ? 'm' : 'M'));
    moves.push_back(ClickBandOf(q.answer));
    return moves;
  });
}

TEST(WholeRun, AChildWhoClicksWithMistakesAndSwitchesTheTunesHearsWhatTheSwitchSays) {
  struct Case {
    std::array<int, 3> presses;  // "m"/"M" presses in games 1, 2, 3
    std::array<bool, 3> silent;  // which rewards are silent
  } cases[] = {
      {{0, 0, 0}, {false, false, false}},
      {{1, 0, 0}, {true, true, true}},  // set in game 1, it holds to the end
      {{1, 1, 0}, {true, false, false}},
      {{2, 3, 0}, {false, true, true}},
      {{0, 0, 1}, {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "presses " << c.presses[0] << " " << c.presses[1] << " " << c.presses[2]);
    GameMachine m(NoPictures(14u * 360000u + 97u * c.presses[0] + 13u * c.presses[1]));
    m->SetChild(ClickingChild(c.presses));
    EXPECT_EQ(ExitCodeOf(RunProgram), 0);

    const std::vector<size_t> silhouettes = PictureIndices(*m, "silueta.pcx");
    ASSERT_EQ(silhouettes.size(), 2u);
    EXPECT_EQ(PictureIndices(*m, "mal.pcx", 0, silhouettes[0]).size(), 28u);
    EXPECT_EQ(PictureIndices(*m, "mal.pcx", silhouettes[0], silhouettes[1]).size(), 5u);
    EXPECT_EQ(PictureIndices(*m, "mal.pcx", silhouettes[1]).size(), 6u);
    EXPECT_EQ(PictureIndices(*m, "bien.pcx").size(), 14u + 7u + 6u);

    const RunRewards rewards = RewardsOf(*m);
    // A silent reward is a pause of 4 s; after game 1 it follows the last
    // turn's 5 s.
    const int silent_pause[3] = {900, 400, 400};
    for (int game = 0; game < 3; ++game) {
      SCOPED_TRACE("reward after game " + std::to_string(game + 1));
      if (c.silent[game]) {
        EXPECT_EQ(rewards.after[game].tune, -1);
        EXPECT_EQ(rewards.after[game].hundredths, silent_pause[game]);
      } else {
        EXPECT_GE(rewards.after[game].tune, 1);
      }
    }
    EXPECT_EQ(soundSwitch, c.silent[2] ? -1 : 1);
  }
}

}  // namespace
