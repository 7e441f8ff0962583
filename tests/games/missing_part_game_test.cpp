// The missing-part game: a picture of the doll without one part, and the
// child names the missing part in the palette or by its digit.
#include "games/missing_part_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "children.h"
#include "flow/program.h"
#include "game_machine.h"
#include "play/quit_request.h"
#include "play/random.h"
#include "shuffle_odds.h"
#include "sound/sound_switch.h"

namespace {

// What every turn shows before it waits: its picture, the palette, the
// frame, and the pointer.
std::vector<std::string> TurnStartLines(std::string_view picture) {
  std::vector<std::string> lines = {std::string(picture) + " 0,0"};
  Append(lines, PaletteAndFrameLines());
  lines.push_back("pointer shown");
  return lines;
}

std::vector<std::string> FirstLines(std::vector<std::string> lines, size_t n) {
  if (lines.size() > n) lines.resize(n);
  return lines;
}

TEST(MissingPartTurn, ARightClickWaitsForTheReleaseThenHidesThePointerForTheReward) {
  SoloGame play;
  play.machine->Schedule(100 * kMs, [](host::ScriptMachine& m) {
    m.MovePointer(60, 400);  // the arms band, in the turn without the right arm
    m.Press(1);
  });
  play.machine->Schedule(900 * kMs, [](host::ScriptMachine& m) { m.Release(1); });
  PlayMissingPartTurn(4);

  std::vector<std::string> want = TurnStartLines("sinbrade.pcx");
  want.push_back("pointer hidden");
  Append(want, MissingPartFoundLines());
  EXPECT_EQ(play.Lines(), want);
  const size_t hidden =
      FindEvent(*play.machine, [](const Event& e) { return e.kind == EventKind::kMouseHide; });
  ASSERT_LT(hidden, play.machine->Events().size());
  EXPECT_GE(play.TimeOf(hidden), 900 * kMs);  // not before the button came up
  EXPECT_FALSE(play.machine->Mouse().Visible());
  // The turn ends five seconds after the jingle.
  const auto changes = play.machine->SpeakerChanges();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(ClockHundredths(play.machine->Now() - changes.back().first), kFoundPauseHundredths);
}

TEST(MissingPartTurn, ARightDigitIsTakenAtOnceAndLeavesThePointerShown) {
  // The right button is held down over the head band and never let go: the
  // digit needs no release, and no button other than the left one clicks.
  SoloGame play(AtPointerReads({{200 * kMs, TypeKey('6')}}));
  play.machine->Schedule(100 * kMs, [](host::ScriptMachine& m) {
    m.MovePointer(60, 300);
    m.Press(2);
  });
  PlayMissingPartTurn(4);

  std::vector<std::string> want = TurnStartLines("sinbrade.pcx");
  Append(want, MissingPartFoundLines());
  EXPECT_EQ(play.Lines(), want);
  EXPECT_TRUE(play.machine->Mouse().Visible());
  EXPECT_EQ(play.machine->Mouse().Buttons(), 2);
}

TEST(MissingPartTurn, AWrongClickWaitsForTheReleaseShowsMalAndTheSamePictureStays) {
  struct Case {
    int turn;
    int y;
    const char* where;
  } cases[] = {
      {4, 300, "the head band, in the turn without the right arm"},
      {12, 380, "just below the feet band, in the turn without both feet"},
      {4, 98, "between the legs and hands bands"},
      {1, 0, "above the first band"},
      {14, 477, "below the last band"},
      {2, 245, "the first row of the head band, in the turn without the trunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const MissingPartTurnFact& turn = kMissingPartPictures[c.turn - 1];
    SoloGame play(AtPointerReads({{4 * kSecond, TypeDigitOf(turn.answer)}}));
    play.machine->Schedule(100 * kMs, [y = c.y](host::ScriptMachine& m) {
      m.MovePointer(60, y);
      m.Press(1);
    });
    play.machine->Schedule(700 * kMs, [](host::ScriptMachine& m) { m.Release(1); });
    PlayMissingPartTurn(c.turn);

    std::vector<std::string> want = TurnStartLines(turn.picture);
    Append(want, WithoutWaits(WrongAnswerLines()));
    Append(want, MissingPartFoundLines());
    EXPECT_EQ(play.Lines(), want);
    const std::vector<size_t> mal = play.Pictures("mal.pcx");
    ASSERT_EQ(mal.size(), 1u);
    EXPECT_GE(play.TimeOf(mal[0]), 700 * kMs);  // after the release
    EXPECT_EQ(FirstLines(Transcript(*play.machine, mal[0], SIZE_MAX, Waits::kShown), 4),
              WrongAnswerLines());
  }
}

TEST(MissingPartTurn, EveryTurnTakesOnlyItsOwnBandFromFirstToLastRow) {
  for (const MissingPartTurnFact& turn : kMissingPartPictures) {
    SCOPED_TRACE(turn.picture);
    const Band& band = BandRowsOf(turn.answer);
    struct Try {
      std::vector<int> rows;
      size_t wrong;
    } tries[] = {
        {{band.top - 1, band.bottom + 1, band.top}, 2},
        {{band.bottom}, 0},
    };
    for (const Try& t : tries) {
      std::vector<Move> clicks;
      for (int y : t.rows) clicks.push_back(ClickRow(y));
      SoloGame play(PlanningChild([clicks](const Question&) { return clicks; }));
      PlayMissingPartTurn(turn.turn);
      EXPECT_EQ(play.Pictures("mal.pcx").size(), t.wrong);
      const std::vector<std::string> lines = play.Lines();
      std::vector<std::string> end = {"pointer hidden"};
      Append(end, MissingPartFoundLines());
      ASSERT_GE(lines.size(), end.size());
      EXPECT_EQ(std::vector<std::string>(lines.end() - end.size(), lines.end()), end);
      EXPECT_EQ(play.Pictures(turn.picture).size(), 1u);  // the same picture stayed
    }
  }
}

TEST(MissingPartTurn, EveryOtherDigitIsWrongAndEveryTurnTakesItsOwn) {
  for (const MissingPartTurnFact& turn : kMissingPartPictures) {
    SCOPED_TRACE(turn.picture);
    std::vector<Move> digits;
    for (BodyPart part : kAllParts) {
      if (part != turn.answer) digits.push_back(TypeDigitOf(part));
    }
    digits.push_back(TypeDigitOf(turn.answer));
    SoloGame play(PlanningChild([digits](const Question&) { return digits; }));
    PlayMissingPartTurn(turn.turn);

    std::vector<std::string> want = TurnStartLines(turn.picture);
    for (int i = 0; i < 5; ++i) Append(want, WithoutWaits(WrongAnswerLines()));
    Append(want, MissingPartFoundLines());
    EXPECT_EQ(play.Lines(), want);
  }
}

TEST(MissingPartTurn, KeysThatAreNoChoiceGiveNoFeedbackAndMNegatesTheSwitch) {
  const auto extended = [](uint8_t scan) {
    return [scan](host::ScriptMachine& m) { m.TypeExtended(scan); };
  };
  struct Case {
    const char* keys;
    std::vector<Move> moves;
    int16_t sound_switch;
  } cases[] = {
      {"m", {TypeKey('m')}, -1},
      {"m then M", {TypeKey('m'), TypeKey('M')}, 1},
      {"M M M", {TypeKey('M'), TypeKey('M'), TypeKey('M')}, -1},
      {"x, Enter, Backspace, 0, 7",
       {TypeKey('x'), TypeKey(13), TypeKey(8), TypeKey('0'), TypeKey('7')},
       1},
      {"F1 (0, then scan code 59)", {extended(59)}, 1},
      // The 0 is no choice; the scan code 77 left for the next drain is the
      // character "M", and the drain toggles the switch for it.
      {"right arrow (0, then scan code 77)", {extended(77)}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::vector<Move> moves = c.moves;
    moves.push_back(TypeKey('6'));
    SoloGame play(PlanningChild([moves](const Question&) { return moves; }));
    PlayMissingPartTurn(4);

    std::vector<std::string> want = TurnStartLines("sinbrade.pcx");
    Append(want, MissingPartFoundLines());
    EXPECT_EQ(play.Lines(), want);
    EXPECT_EQ(soundSwitch, c.sound_switch);
    EXPECT_FALSE(play.machine->KeysWaiting());
  }
}

TEST(MissingPartTurn, EscEndsTheTurnAtOnceWithNoFeedbackAndThePointerShown) {
  SoloGame play(PlanningChild([](const Question&) { return std::vector<Move>{TypeKey(kEsc)}; }));
  PlayMissingPartTurn(9);
  EXPECT_EQ(quitRequested, 1);
  EXPECT_EQ(play.Lines(), TurnStartLines("sinmanos.pcx"));
  EXPECT_TRUE(play.machine->Mouse().Visible());
  EXPECT_TRUE(play.machine->SpeakerChanges().empty());
}

TEST(MissingPartGame, EveryTurnComesExactlyOnceWhateverTheSeed) {
  std::set<std::vector<std::string>> orders;
  for (uint32_t seed = 0; seed < 12; ++seed) {
    GameMachine m(NoPictures(9u * 360000u + seed * 4177u));
    m.StartPlayScreen();
    SeedRandomFromClock();
    const size_t start = m.Mark();
    m->SetChild(RightByDigits());
    RunMissingPartGame();

    std::vector<std::string> order;
    for (size_t i : FindEvents(*m, [](const Event& e) { return IsPictureStartingWith(e, "sin"); }))
      order.push_back(m->Events()[i].draw.name);
    std::vector<std::string> want;
    for (const std::string& picture : order) {
      Append(want, TurnStartLines(picture));
      Append(want, MissingPartFoundLines());
    }
    EXPECT_EQ(Transcript(*m, start, SIZE_MAX), want);
    std::vector<std::string> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> all;
    for (const MissingPartTurnFact& turn : kMissingPartPictures) all.emplace_back(turn.picture);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(sorted, all);
    EXPECT_EQ(quitRequested, 0);
    orders.insert(order);
  }
  EXPECT_EQ(orders.size(), 12u);  // the order follows the clock
}

TEST(MissingPartGame, TheShuffleSwapsEachTurnWithAnyPosition) {
  // The swap-with-any-position shuffle is not fair, and a fair one would
  // be a change from the game as it was: the turn that starts last ends one
  // place from the end about 9.4% of the time instead of 1 in 14 (7.1%).
  constexpr int kShuffles = 20000;
  const auto odds = SwapWithAnyOdds(14);
  std::vector<std::vector<int>> count(14, std::vector<int>(14, 0));
  for (int s = 0; s < kShuffles; ++s) {
    SeedRandom(9u * 360000u + static_cast<uint64_t>(s));
    ShuffleTurnOrder();
    std::vector<int> seen(15, 0);
    for (int i = 1; i <= 14; ++i) {
      ASSERT_GE(turnOrder[i], 1);
      ASSERT_LE(turnOrder[i], 14);
      ++seen[turnOrder[i]];
      ++count[turnOrder[i] - 1][i - 1];
    }
    ASSERT_EQ(std::count(seen.begin() + 1, seen.end(), 1), 14);  // a permutation
  }
  for (int e = 0; e < 14; ++e) {
    for (int p = 0; p < 14; ++p) {
      const double sigma = std::sqrt(odds[e][p] * (1 - odds[e][p]) / kShuffles);
      EXPECT_NEAR(count[e][p] / double(kShuffles), odds[e][p], 5 * sigma) << e + 1 << "@" << p + 1;
    }
  }
  const double fair = 1.0 / 14;
  const double fair_sigma = std::sqrt(fair * (1 - fair) / kShuffles);
  EXPECT_GT(count[13][12] / double(kShuffles), fair + 8 * fair_sigma);
}

TEST(MissingPartGame, EscInTheFifthTurnEndsTheGameWithoutRewardAndGameTwoStarts) {
  GameMachine m;
  m->SetChild(PlanningChild([](const Question& q) {
    if (q.game == Game::kMissingPart && q.number < 5)
      return std::vector<Move>{TypeDigitOf(q.answer)};
    return std::vector<Move>{TypeKey(kEsc)};
  }));
  EXPECT_EQ(ExitCodeOf(RunProgram), 1);  // Esc in game 3 too

  const auto turns = FindEvents(*m, [](const Event& e) { return IsPictureStartingWith(e, "sin"); });
  ASSERT_EQ(turns.size(), 5u);
  const std::vector<size_t> silhouettes = PictureIndices(*m, "silueta.pcx");
  ASSERT_EQ(silhouettes.size(), 2u);
  // From the fifth picture to game 2's silhouette: the turn's start, then
  // nothing at all, not a note, and hardly any time (the child's thought).
  std::vector<std::string> want = TurnStartLines(m->Events()[turns[4]].draw.name);
  want.push_back("silueta.pcx 0,0");
  EXPECT_EQ(Transcript(*m, turns[4], silhouettes[0] + 1), want);
  EXPECT_TRUE(TonesBetween(*m, turns[4], silhouettes[0]).empty());
  EXPECT_LT(m->Events()[silhouettes[0]].time_us - m->Events()[turns[4]].time_us, 100 * kMs);
  // The four turns before it were each rewarded.
  EXPECT_EQ(PictureIndices(*m, "bien.pcx", 0, turns[4]).size(), 4u);
}

}  // namespace
