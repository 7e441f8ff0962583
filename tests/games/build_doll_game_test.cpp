// The build-the-doll game: from the silhouette, the child puts the six parts
// on the doll in any order; a part already on the doll is the only wrong
// answer.
#include "games/build_doll_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "children.h"
#include "flow/program.h"
#include "game_machine.h"
#include "games/doll_strips.h"
#include "play/quit_request.h"
#include "rewards.h"
#include "sound/sound_switch.h"

namespace {

// Placing `parts` in this order, from the silhouette.
std::vector<std::string> PlacingLines(const std::vector<BodyPart>& parts) {
  std::vector<std::string> lines;
  PartSet placed;
  for (BodyPart part : parts) {
    Append(lines, WithoutWaits(PlacedAnswerLines(part, placed)));
    placed.insert(part);
  }
  return lines;
}

std::vector<std::string> FinishedDollLines() {
  std::vector<std::string> lines = {"pointer hidden", "muneco0.pcx 0,0"};
  Append(lines, PaletteAndFrameLines());
  lines.push_back(PictureLine(kBien));
  return lines;
}

Move PressAt(int y, uint16_t buttons) {
  return [=](host::ScriptMachine& m) {
    m.MovePointer(60, y);
    m.Press(buttons);
  };
}

Move ReleaseAll() {
  return [](host::ScriptMachine& m) { m.Release(7); };
}

TEST(BuildDollGame, TheFirstClickOnTheHeadBandWaitsForTheReleaseThenPlacesTheHead) {
  SoloGame play(AtPointerReads({{6 * kSecond, TypeKey(kEsc)}}));
  play.machine->Schedule(100 * kMs, PressAt(270, 1));
  play.machine->Schedule(800 * kMs, ReleaseAll());
  RunBuildDollGame();

  std::vector<std::string> want = ResetDollLines();
  Append(want, PlacingLines({BodyPart::Head}));
  EXPECT_EQ(play.Lines(), want);
  const size_t hidden =
      FindEvent(*play.machine, [](const Event& e) { return e.kind == EventKind::kMouseHide; });
  ASSERT_LT(hidden, play.machine->Events().size());
  EXPECT_GE(play.TimeOf(hidden), 800 * kMs);
  EXPECT_EQ(PlacedParts.head, 1);
  EXPECT_EQ(quitRequested, 1);
}

TEST(BuildDollGame, AClickOnAPlacedPartIsWrongAtOnceAndAgainForAsLongAsItIsHeld) {
  SoloGame play(AtPointerReads({{100 * kMs, TypeKey('4')}, {14 * kSecond, TypeKey(kEsc)}}));
  // Held down on the head band from 5 s for three wrong answers: a wrong
  // answer takes 2.5 s, so the game answers at 5, 7.5 and 10 s.
  play.machine->Schedule(5 * kSecond, PressAt(270, 1));
  play.machine->Schedule(5 * kSecond + HoldForWrongAnswers(3), ReleaseAll());
  RunBuildDollGame();

  std::vector<std::string> want = ResetDollLines();
  Append(want, PlacingLines({BodyPart::Head}));
  for (int i = 0; i < 3; ++i) Append(want, WithoutWaits(WrongAnswerLines()));
  EXPECT_EQ(play.Lines(), want);
  const std::vector<size_t> mal = play.Pictures("mal.pcx");
  ASSERT_EQ(mal.size(), 3u);
  EXPECT_LT(play.TimeOf(mal[0]) - 5 * kSecond, 10 * kMs);  // with the button still down
  EXPECT_NEAR((play.TimeOf(mal[1]) - play.TimeOf(mal[0])) / 1e4, kWrongFeedbackHundredths, 1);
}

TEST(BuildDollGame, NoFeedbackForAClickBetweenBandsOrForOtherButtons) {
  struct Case {
    const char* what;
    int y;
    uint16_t buttons;
  } cases[] = {
      {"left button between the legs and hands bands", 100, 1},
      {"left button above the first band", 0, 1},
      {"left button below the last band", 477, 1},
      {"right button on the head band", 270, 2},
      {"both buttons on the head band", 270, 3},
      {"middle button on the head band", 270, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Held as long as two wrong answers would take, were it one; an "m"
    // typed meanwhile still counts; then the game still takes an answer.
    const int64_t released = 100 * kMs + HoldForWrongAnswers(2);
    SoloGame play(AtPointerReads({{1 * kSecond, TypeKey('m')},
                                  {released + 100 * kMs, TypeKey('4')},
                                  {released + 4 * kSecond, TypeKey(kEsc)}}));
    play.machine->Schedule(100 * kMs, PressAt(c.y, c.buttons));
    play.machine->Schedule(released, ReleaseAll());
    RunBuildDollGame();

    std::vector<std::string> want = ResetDollLines();
    Append(want, PlacingLines({BodyPart::Head}));
    EXPECT_EQ(play.Lines(), want);
    const size_t hidden =
        FindEvent(*play.machine, [](const Event& e) { return e.kind == EventKind::kMouseHide; });
    ASSERT_LT(hidden, play.machine->Events().size());
    EXPECT_GE(play.TimeOf(hidden), released + 100 * kMs);
    EXPECT_EQ(soundSwitch, -1);
  }
}

TEST(BuildDollGame, AClickIsDecidedBeforeAKeyAlreadyWaitingWhichIsDrained) {
  SoloGame play(AtPointerReads(
      {{100 * kMs, Together({TypeKey('5'), ClickRow(270)})}, {5 * kSecond, TypeKey(kEsc)}}));
  RunBuildDollGame();
  std::vector<std::string> want = ResetDollLines();
  Append(want, PlacingLines({BodyPart::Head}));
  EXPECT_EQ(play.Lines(), want);
  EXPECT_EQ(play.machine->KeysRead(), std::string("5\x1b"));
  EXPECT_EQ(PlacedParts.feet, 0);
}

TEST(BuildDollGame, ADigitPlacesItsPartWithoutLookingAtTheButtonsOrIsWrongWhenPlaced) {
  // "4" places the head; "4" again is wrong; with the right button held
  // down (and never let go), "2" places the hands at once.
  SoloGame play(AtPointerReads({{100 * kMs, TypeKey('4')},
                                {4 * kSecond, TypeKey('4')},
                                {8 * kSecond, TypeKey('2')},
                                {12 * kSecond, TypeKey(kEsc)}}));
  play.machine->Schedule(7 * kSecond, PressAt(270, 2));
  RunBuildDollGame();

  std::vector<std::string> want = ResetDollLines();
  Append(want, WithoutWaits(PlacedAnswerLines(BodyPart::Head, {})));
  Append(want, WithoutWaits(WrongAnswerLines()));
  Append(want, WithoutWaits(PlacedAnswerLines(BodyPart::Hands, {BodyPart::Head})));
  EXPECT_EQ(play.Lines(), want);
  EXPECT_EQ(play.machine->Mouse().Buttons(), 2);
}

TEST(BuildDollGame, EscAfterThreePartsLeavesThePartialDollAndGameThreeStartsAtOnce) {
  GameMachine m;
  m->SetChild(PlanningChild([](const Question& q) {
    if (q.game == Game::kBuildDoll && q.number <= 3)
      return std::vector<Move>{TypeDigitOf(q.answer)};
    return std::vector<Move>{TypeKey(kEsc)};
  }));
  EXPECT_EQ(ExitCodeOf(RunProgram), 1);

  const std::vector<size_t> silhouettes = PictureIndices(*m, "silueta.pcx");
  ASSERT_EQ(silhouettes.size(), 2u);
  std::vector<std::string> want = ResetDollLines();
  Append(want, PlacingLines({BodyPart::Legs, BodyPart::Hands, BodyPart::Trunk}));
  want.push_back("silueta.pcx 0,0");  // game 3, with no tune before it
  EXPECT_EQ(Transcript(*m, silhouettes[0], silhouettes[1] + 1), want);
  // From the third placement's last bar to game 3: only the child's pause.
  EXPECT_LT(m->Events()[silhouettes[1]].time_us - m->Events()[silhouettes[1] - 1].time_us,
            100 * kMs);
}

TEST(BuildDollGame, AnMTypedDuringTheSixthFeedbackDecidesTheRewardThatFollows) {
  struct Case {
    const char* keys;
    bool silent;
  } cases[] = {{"", false}, {"m", true}, {"M", true}, {"mM", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("keys typed during the sixth feedback: \"") + c.keys + "\"");
    GameMachine m(NoPictures(9u * 360000u + 1234u));
    const std::string keys = c.keys;
    m->SetChild(PlanningChild([keys](const Question& q) {
      if (q.game != Game::kBuildDoll) return std::vector<Move>{TypeKey(kEsc)};
      std::vector<Move> answer = {TypeDigitOf(q.answer)};
      if (q.number == 6) {
        // One second into the jingle of the sixth part. The game reads no
        // input then; the keys wait for the drain that follows.
        answer.push_back([keys](host::ScriptMachine& machine) {
          machine.Schedule(machine.Now() + 1 * kSecond,
                           [keys](host::ScriptMachine& later) { later.TypeText(keys); });
        });
      }
      return std::vector<Move>{Together(answer)};
    }));
    EXPECT_EQ(ExitCodeOf(RunProgram), 1);

    const std::vector<size_t> silhouettes = PictureIndices(*m, "silueta.pcx");
    ASSERT_EQ(silhouettes.size(), 2u);
    const std::vector<size_t> bien = PictureIndices(*m, "bien.pcx", 0, silhouettes[1]);
    ASSERT_EQ(bien.size(), 7u);  // six placements and the finished doll
    const RewardHeard reward = RewardBetween(*m, bien.back(), silhouettes[1]);
    if (c.silent) {
      EXPECT_EQ(reward.tune, -1);
      EXPECT_EQ(reward.hundredths, kSilentRewardHundredths);
    } else {
      EXPECT_GE(reward.tune, 1);
    }
  }
}

TEST(BuildDollGame, EveryOrderOfPlacingByClickOrDigitEndsOnTheWholeDoll) {
  std::vector<BodyPart> order(std::begin(kAllParts), std::end(kAllParts));
  std::sort(order.begin(), order.end());
  std::map<std::string, int> strips_drawn;
  int orders = 0;
  do {
    std::vector<std::string> by[2];
    for (int clicks = 0; clicks < 2; ++clicks) {
      SoloGame play(clicks ? RightByClicks(order) : RightByDigits(order));
      RunBuildDollGame();
      by[clicks] = play.Lines();
      EXPECT_FALSE(play.machine->Mouse().Visible());
      EXPECT_EQ(quitRequested, 0);
    }
    std::vector<std::string> want = ResetDollLines();
    Append(want, PlacingLines(order));
    Append(want, FinishedDollLines());
    ASSERT_EQ(by[0], want) << "order number " << orders;
    ASSERT_EQ(by[1], by[0]) << "order number " << orders;  // a click draws what its digit draws

    // The lower strip keeps the trunk digit of the last placing of the
    // hands or the legs: "1" only when the trunk came before both.
    std::string last_lower;
    for (const std::string& line : by[0]) {
      const std::string name = line.substr(0, line.find(' '));
      if (name.starts_with("tbmp") || name.starts_with("ptm") || name == "cabe0.pcx" ||
          name == "pies0.pcx")
        ++strips_drawn[name];
      if (name.starts_with("ptm")) last_lower = name;
    }
    const auto at = [&](BodyPart p) {
      return std::find(order.begin(), order.end(), p) - order.begin();
    };
    const bool trunk_first =
        at(BodyPart::Trunk) < std::max(at(BodyPart::Hands), at(BodyPart::Legs));
    EXPECT_EQ(last_lower, trunk_first ? "ptm111.pcx" : "ptm101.pcx");
    ++orders;
  } while (std::next_permutation(order.begin(), order.end()));

  EXPECT_EQ(orders, 720);
  // Across all orders exactly the 23 strip pictures are drawn, no other.
  std::vector<std::string> names;
  for (const auto& [name, n] : strips_drawn) names.push_back(name);
  std::vector<std::string> all(kStripPictures.begin(), kStripPictures.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(names, all);
}

}  // namespace
