// The point-to-the-part game: an arrow beside the silhouette, and the child
// names the part it points at; Esc ends the whole program.
#include "games/point_to_part_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "arrow_pixels.h"
#include "children.h"
#include "display/drawing.h"
#include "game_machine.h"
#include "play/random.h"
#include "shuffle_odds.h"
#include "sound/sound_switch.h"

namespace {

using DrawKind = host::DrawRecord::Kind;

// Serves as the mark of one arrow: the tests pair flood fills with turns one to one, so a flood
// fill drawn for anything else in the game would break their counts and their tips.
bool IsArrowFill(const Event& e) {
  return e.kind == EventKind::kDraw && e.draw.kind == DrawKind::kFloodFill;
}

// The point an arrow touches, worked back from its flood fill, which starts 20 pixels left of the
// tip on the same row: a fill at (304, 427) belongs to the tip (324, 427).
struct Tip {
  int x;
  int y;
};

// The arrows' tips in the order the turns drew them.
std::vector<Tip> TipsDrawn(const host::ScriptMachine& m) {
  std::vector<Tip> tips;
  for (size_t i : FindEvents(m, IsArrowFill)) {
    tips.push_back({m.Events()[i].draw.x1 + 20, m.Events()[i].draw.y1});
  }
  return tips;
}

// The whole game when every arrow is answered right at the first try.
std::vector<std::string> RightAtOnceLines(const std::vector<Tip>& tips) {
  // Builds the expected record from the tips that were really drawn, so the same helper fits
  // whatever order the shuffle gave. Waits are stripped, so it compares what happens and not how
  // long it takes.
  std::vector<std::string> lines = ResetDollLines();
  PartSet placed;
  for (const Tip& tip : tips) {
    Append(lines, ArrowLines(tip.x, tip.y));
    // A tip that matches no target falls back to the legs instead of reading an empty optional;
    // the expected lines are then those of the legs' answer.
    const BodyPart part = PartPointedAt(tip.x, tip.y).value_or(BodyPart::Legs);
    Append(lines, WithoutWaits(PlacedAnswerLines(part, placed)));
    // Added only after the answer's lines are built, because those lines depend on the parts
    // placed before this one.
    placed.insert(part);
  }
  lines.push_back("pointer hidden");
  return lines;
}

// Calls both children at every poll, `a` first.
host::ScriptMachine::Action Both(host::ScriptMachine::Action a, host::ScriptMachine::Action b) {
  // Both actions are captured by value, so the result does not depend on the arguments' lifetime.
  // The order matters: an inspector or a held button given as `a` acts before `b` can answer at
  // the same poll.
  return [a, b](host::ScriptMachine& m) {
    a(m);
    b(m);
  };
}

// A child that checks every new arrow in screen memory before anything
// else is drawn, and records what is wrong with it.
host::ScriptMachine::Action ArrowInspector(std::shared_ptr<std::vector<std::string>> faults) {
  // The count of events already looked at is shared, so copies of the action go on from the same
  // place and no arrow is inspected twice.
  auto scanned = std::make_shared<size_t>(0);
  return [faults, scanned](host::ScriptMachine& m) {
    for (; *scanned < m.Events().size(); ++*scanned) {
      const Event& e = m.Events()[*scanned];
      if (!IsArrowFill(e)) continue;
      // Reads the screen as it is at this poll, not as it was when the event was recorded, so the
      // inspector has to run before an answer can paint over the arrow.
      for (const std::string& fault : ArrowFaults(m, e.draw.x1 + 20, e.draw.y1)) {
        faults->push_back(fault);
      }
    }
  };
}

// The part after `part` in palette order: a wrong answer for it.
BodyPart OtherPart(BodyPart part) { return BodyPartNumbered(PartNumber(part) % 6 + 1); }

// Plays the whole game from eight clock times, checking the arrows' pixels while they show and the
// complete record afterwards.
TEST(PointToPartGame, SixArrowsInRandomOrderEachAnsweredGrowsTheDollAndNoWholeDollFollows) {
  std::set<std::vector<std::pair<int, int>>> orders;
  for (uint32_t seed = 0; seed < 8; ++seed) {
    auto faults = std::make_shared<std::vector<std::string>>();
    // The start is nine hours in hundredths of a second plus 777 for each seed, so seed 2 starts
    // at 3241554. The machine must exist before the seeding below, which takes its value from this
    // clock.
    SoloGame play(Both(ArrowInspector(faults), RightByDigits()),
                  NoPictures(9u * 360000u + 777u * seed));
    SeedRandomFromClock();
    RunPointToPartGame();

    const std::vector<Tip> tips = TipsDrawn(*play.machine);
    ASSERT_EQ(tips.size(), 6u);
    std::set<BodyPart> pointed;
    std::vector<std::pair<int, int>> order;
    for (const Tip& tip : tips) {
      const auto part = PartPointedAt(tip.x, tip.y);
      // Stops here on an unknown tip, before the optional is read and before the legs fallback in
      // RightAtOnceLines could blur the cause.
      ASSERT_TRUE(part) << tip.x << "," << tip.y;
      pointed.insert(*part);
      order.emplace_back(tip.x, tip.y);
    }
    EXPECT_EQ(pointed.size(), 6u);  // every part once
    orders.insert(order);
    EXPECT_EQ(play.Lines(), RightAtOnceLines(tips));
    EXPECT_TRUE(play.Pictures("muneco0.pcx").empty());
    EXPECT_FALSE(play.machine->Mouse().Visible());
    EXPECT_EQ(*faults, std::vector<std::string>());
  }
  // Leaves room for one chance repeat among the eight orders.
  EXPECT_GE(orders.size(), 7u);  // the order follows the clock
}

TEST(PointToPartGame, EveryArrowOnAnEmptyScreenStaysInsideItsBox) {
  for (const ArrowTarget& target : kArrowTargets) {
    SCOPED_TRACE(target.word);
    GameMachine m;
    m.StartPlayScreen();  // all black
    // Called directly, without the game, on a blank screen, so a pixel that is not black can only
    // come from the arrow.
    DrawArrow(static_cast<int16_t>(target.x), static_cast<int16_t>(target.y));
    EXPECT_EQ(ArrowFaults(*m, target.x, target.y), std::vector<std::string>());
    int outside = 0, green = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // The box is 57 columns by 25 rows with the tip in the middle of its right edge. For the
        // tip (324, 427) it spans columns 268 to 324 and rows 415 to 439.
        const bool in_box =
            x >= target.x - 56 && x <= target.x && y >= target.y - 12 && y <= target.y + 12;
        if (!in_box && m->PixelAt(x, y) != 0) ++outside;
        if (m->PixelAt(x, y) == 10) ++green;
      }
    }
    EXPECT_EQ(outside, 0);
    // The shaft's inside alone is 39 x 13 pixels; the head's, about 180.
    EXPECT_GT(green, 39 * 13 + 130);
    // The shaft gives 507 pixels and the head about 180, so some 687 are expected; the two bounds,
    // 637 and 737, allow 50 either way. A fill that stopped early or leaked out would miss them.
    EXPECT_LT(green, 39 * 13 + 230);
    EXPECT_EQ(drawingState.line_colour, 8);
    EXPECT_EQ(drawingState.fill_colour, 10);
  }
}

TEST(PointToPartGame, TheBandOfAPartPlacedInAnEarlierTurnIsWrong) {
  // Carries the first turn's answer over to the second; it is shared because the plan is a lambda
  // that cannot change its own captures.
  auto first = std::make_shared<BodyPart>();
  SoloGame play(PlanningChild([first](const Question& q) {
    if (q.number == 1) {
      *first = q.answer;
      return std::vector<Move>{TypeDigitOf(q.answer)};
    }
    // The first part is certain to be wrong here, since no part is asked twice in a game. The
    // second click then gives the right answer, so the turn can end.
    if (q.number == 2) return std::vector<Move>{ClickBandOf(*first), ClickBandOf(q.answer)};
    return std::vector<Move>{TypeDigitOf(q.answer)};
  }));
  // No seeding is needed: the expected lines follow the tips drawn, whatever their order.
  RunPointToPartGame();

  const std::vector<Tip> tips = TipsDrawn(*play.machine);
  ASSERT_EQ(tips.size(), 6u);
  std::vector<std::string> want = RightAtOnceLines(tips);
  // The wrong answer comes between the second arrow and its right answer.
  const std::vector<std::string> second_arrow = ArrowLines(tips[1].x, tips[1].y);
  // The second arrow's lines include its own tip, which no other turn shares, so the search cannot
  // stop at the wrong arrow.
  auto at = std::search(want.begin(), want.end(), second_arrow.begin(), second_arrow.end());
  ASSERT_NE(at, want.end());
  const std::vector<std::string> wrong = WithoutWaits(WrongAnswerLines());
  want.insert(at + second_arrow.size(), wrong.begin(), wrong.end());
  EXPECT_EQ(play.Lines(), want);
}

TEST(PointToPartGame, TheLeftButtonHeldOnAWrongBandRepeatsTheFeedbackUntilReleased) {
  auto pressed_at = std::make_shared<int64_t>(-1);
  auto hold = [pressed_at](host::ScriptMachine& m) {
    // Presses only once, and only while the game is reading the mouse, so the recorded time is the
    // moment the game can first see the button. The 10 ms limit below relies on that.
    if (*pressed_at >= 0 || m.CurrentPoll() != host::ScriptMachine::PollKind::kMouseRead) return;
    const auto q = CurrentQuestion(m, {});
    if (!q) return;
    m.MovePointer(60, MiddleRow(OtherPart(q->answer)));
    m.Press(1);
    *pressed_at = m.Now();
    // The release is set on the machine's clock because the game is busy with its feedback
    // meanwhile; the hold lasts long enough for three wrong answers and no fourth.
    m.Schedule(m.Now() + HoldForWrongAnswers(3), [](host::ScriptMachine& mm) { mm.Release(1); });
  };
  SoloGame play(Both(hold, RightByDigits()));
  RunPointToPartGame();

  const std::vector<size_t> mal = play.Pictures("mal.pcx");
  ASSERT_EQ(mal.size(), 3u);  // at 0, 2.5 and 5 seconds of the hold
  EXPECT_LT(play.TimeOf(mal[0]) - *pressed_at, 10 * kMs);
  // Times are in microseconds, so dividing by 1e4 gives hundredths. Three pictures have two gaps
  // between them, together about 500 hundredths, with 2 allowed for polling.
  EXPECT_NEAR((play.TimeOf(mal[2]) - play.TimeOf(mal[0])) / 1e4, 2 * kWrongFeedbackHundredths, 2);
  const std::vector<Tip> tips = TipsDrawn(*play.machine);
  std::vector<std::string> want = RightAtOnceLines(tips);
  const auto first_arrow_end = want.begin() + ResetDollLines().size() + ArrowLines(0, 0).size();
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> wrong = WithoutWaits(WrongAnswerLines());
    want.insert(first_arrow_end, wrong.begin(), wrong.end());
  }
  EXPECT_EQ(play.Lines(), want);
}

TEST(PointToPartGame, TheLeftButtonHeldOnTheRightBandDrawsNothingUntilReleased) {
  // Also tells whether the press has been made: it stays at -1 until then.
  auto released_at = std::make_shared<int64_t>(-1);
  auto hold = [released_at](host::ScriptMachine& m) {
    if (*released_at >= 0 || m.CurrentPoll() != host::ScriptMachine::PollKind::kMouseRead) return;
    const auto q = CurrentQuestion(m, {});
    if (!q) return;
    m.MovePointer(60, MiddleRow(q->answer));
    m.Press(1);
    *released_at = m.Now() + HoldForWrongAnswers(2);  // as long as two wrong answers
    m.Schedule(*released_at, [](host::ScriptMachine& mm) { mm.Release(1); });
  };
  SoloGame play(Both(hold, RightByDigits()));
  RunPointToPartGame();

  EXPECT_EQ(play.Lines(), RightAtOnceLines(TipsDrawn(*play.machine)));
  // The first hiding of the pointer belongs to the first right answer, so its time shows when the
  // game stopped waiting for the button.
  const size_t hidden =
      FindEvent(*play.machine, [](const Event& e) { return e.kind == EventKind::kMouseHide; });
  // Guards the lookups below against an index past the last event, in case the pointer was never
  // hidden.
  ASSERT_LT(hidden, play.machine->Events().size());
  EXPECT_GE(play.TimeOf(hidden), *released_at);
  EXPECT_LT(play.TimeOf(hidden) - *released_at, 10 * kMs);
}

TEST(PointToPartGame, NoFeedbackForAClickBetweenBandsOrTheRightButton) {
  struct Case {
    const char* what;
    // When this is set the row comes from the question's answer and `y` is ignored, which is why
    // the second case can leave it at 0.
    bool right_band;
    int y;
    // A mask of buttons: 1 is the left and 2 the right. The release below passes 7, which covers
    // both cases.
    uint16_t buttons;
  } cases[] = {
      {"left button between the legs and hands bands", false, 100, 1},
      {"right button on the right band", true, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto done = std::make_shared<bool>(false);
    auto hold = [c, done](host::ScriptMachine& m) {
      if (*done || m.CurrentPoll() != host::ScriptMachine::PollKind::kMouseRead) return;
      const auto q = CurrentQuestion(m, {});
      if (!q) return;
      m.MovePointer(60, c.right_band ? MiddleRow(q->answer) : c.y);
      m.Press(c.buttons);
      // Typed one second into the hold, to show that keys are still handled while a button is
      // down.
      m.Schedule(m.Now() + 1 * kSecond, [](host::ScriptMachine& mm) { mm.Type('M'); });
      // As long as two wrong answers would take, were the press one.
      m.Schedule(m.Now() + HoldForWrongAnswers(2), [](host::ScriptMachine& mm) { mm.Release(7); });
      *done = true;
    };
    SoloGame play(Both(hold, RightByDigits()));
    RunPointToPartGame();
    EXPECT_EQ(play.Lines(), RightAtOnceLines(TipsDrawn(*play.machine)));
    EXPECT_EQ(soundSwitch, -1);  // the "M" typed during the hold still counted
    const size_t hidden =
        FindEvent(*play.machine, [](const Event& e) { return e.kind == EventKind::kMouseHide; });
    ASSERT_LT(hidden, play.machine->Events().size());
    // The release comes this long after the press, so this lower bound holds without recording
    // when the press was made.
    EXPECT_GE(play.TimeOf(hidden), HoldForWrongAnswers(2));
  }
}

TEST(PointToPartGame, EveryWordKeepsItsOwnTipWhateverTheShuffle) {
  // A child who tries the digits 1 to 6 in turn: the arrow's part is the
  // one its digit finally names, so the record tells which part each tip
  // was asked for; "pies" must always be at (324, 427).
  std::set<size_t> pies_turns;
  for (uint32_t seed = 0; seed < 30; ++seed) {
    SCOPED_TRACE(seed);
    // The guesses follow the order of kAllParts, so the number of wrong ones before the right one
    // is the index of the part the game wanted.
    SoloGame play(PlanningChild([](const Question&) {
                    std::vector<Move> guesses;
                    for (BodyPart part : kAllParts) guesses.push_back(TypeDigitOf(part));
                    return guesses;
                  }),
                  NoPictures(8u * 360000u + 1009u * seed));
    SeedRandomFromClock();
    RunPointToPartGame();

    const auto fills = FindEvents(*play.machine, IsArrowFill);
    const auto hides =
        FindEvents(*play.machine, [](const Event& e) { return e.kind == EventKind::kMouseHide; });
    ASSERT_EQ(fills.size(), 6u);
    // With one hiding for each right answer, hides[turn] closes the turn that fills[turn] opened;
    // the seventh is left over.
    ASSERT_EQ(hides.size(), 7u);  // one in each right answer, one at the end
    std::set<std::pair<int, int>> tips;
    for (size_t turn = 0; turn < 6; ++turn) {
      const Event& fill = play.machine->Events()[fills[turn]];
      const Tip tip = {fill.draw.x1 + 20, fill.draw.y1};
      tips.emplace(tip.x, tip.y);
      // Counts the wrong answers between this arrow and its right answer. Three of them mean that
      // the fourth entry of kAllParts was accepted.
      const size_t wrong =
          PictureIndices(*play.machine, "mal.pcx", fills[turn], hides[turn]).size();
      // Keeps the index into the six parts in range.
      ASSERT_LT(wrong, 6u);
      const BodyPart answered = kAllParts[wrong];
      // Compares two independent sources: the part the game accepted and the part the table gives
      // for the tip it drew.
      EXPECT_EQ(PartPointedAt(tip.x, tip.y), answered) << tip.x << "," << tip.y;
      if (answered == BodyPart::Feet) {
        EXPECT_EQ(tip.x, 324);
        EXPECT_EQ(tip.y, 427);
        pies_turns.insert(turn);
      }
    }
    EXPECT_EQ(tips.size(), 6u);
  }
  EXPECT_GE(pies_turns.size(), 5u);  // "pies" came in many different turns
}

TEST(PointToPartGame, TheShuffleSwapsEachTargetWithAnyPosition) {
  // As in the first game: the last target ends one place from the end about
  // 20.6% of the time where a fair shuffle would give 1 in 6.
  constexpr int kShuffles = 20000;
  const auto odds = SwapWithAnyOdds(6);
  std::vector<std::vector<int>> count(6, std::vector<int>(6, 0));
  for (int s = 0; s < kShuffles; ++s) {
    // Puts the targets back in table order before each shuffle, since the expected odds are for
    // that starting order. The game's arrays are used from 1 to 6, the table from 0 to 5.
    for (int i = 1; i <= 6; ++i) {
      targetWords[i] = kArrowTargets[i - 1].word;
      arrowTips[i] = {static_cast<int16_t>(kArrowTargets[i - 1].x),
                      static_cast<int16_t>(kArrowTargets[i - 1].y)};
    }
    // Fixed seeds make the counts the same in each run, so the statistical limits below cannot
    // fail by chance from one run to the next.
    SeedRandom(static_cast<uint64_t>(s) * 7919u);
    ShuffleTargets();
    for (int i = 1; i <= 6; ++i) {
      int from = -1;
      for (int t = 0; t < 6; ++t) {
        if (kArrowTargets[t].word == targetWords[i]) from = t;
      }
      ASSERT_GE(from, 0) << targetWords[i];
      // The row was found by its word alone, so matching its tip as well proves that the shuffle
      // moved the word and the tip together.
      ASSERT_EQ(arrowTips[i].x, kArrowTargets[from].x) << targetWords[i];
      ASSERT_EQ(arrowTips[i].y, kArrowTargets[from].y) << targetWords[i];
      ++count[from][i - 1];
    }
  }
  for (int e = 0; e < 6; ++e) {
    int total = 0;
    for (int p = 0; p < 6; ++p) {
      total += count[e][p];
      // The standard error of a proportion over 20000 shuffles. For odds of 0.206 it is about
      // 0.0029, so five of them allow about 0.014 either way.
      const double sigma = std::sqrt(odds[e][p] * (1 - odds[e][p]) / kShuffles);
      EXPECT_NEAR(count[e][p] / double(kShuffles), odds[e][p], 5 * sigma) << e + 1 << "@" << p + 1;
    }
    EXPECT_EQ(total, kShuffles);  // each word the target of exactly one turn
  }
  const double fair = 1.0 / 6;
  // The last target in the fifth place must stand clearly above a fair shuffle: the limit is about
  // 0.167 + 0.021 = 0.188, and the expected 0.206 passes it.
  EXPECT_GT(count[5][4] / double(kShuffles), fair + 8 * std::sqrt(fair * (1 - fair) / kShuffles));
}

TEST(PointToPartGame, EscInTheFirstTurnEndsTheProgramWithCodeOneAndNothingElse) {
  SoloGame play(PlanningChild([](const Question&) { return std::vector<Move>{TypeKey(kEsc)}; }));
  EXPECT_EQ(ExitCodeOf(RunPointToPartGame), 1);
  const std::vector<Tip> tips = TipsDrawn(*play.machine);
  ASSERT_EQ(tips.size(), 1u);
  std::vector<std::string> want = ResetDollLines();
  Append(want, ArrowLines(tips[0].x, tips[0].y));
  // Nothing may come between the arrow and the return to text mode: no feedback, no placed part
  // and no hiding of the pointer.
  Append(want, {"text mode", "end 1"});
  EXPECT_EQ(play.Lines(), want);
  EXPECT_TRUE(play.machine->SpeakerChanges().empty());
  // The pointer stays shown because the program ends before a right answer or the game's normal
  // end could hide it.
  EXPECT_TRUE(play.machine->Mouse().Visible());
}

TEST(PointToPartGame, EscTypedDuringAFeedbackIsDrainedAndTheGameGoesOn) {
  // A wrong digit with Esc right behind it: the Esc waits through the
  // feedback and the next drain drops it. Esc in the second turn ends it.
  SoloGame play(PlanningChild([](const Question& q) {
    if (q.number == 1) {
      // Both keys arrive together, so the Esc is already waiting when the wrong answer's feedback
      // starts. The right digit is a separate move, made later.
      return std::vector<Move>{Together({TypeDigitOf(OtherPart(q.answer)), TypeKey(kEsc)}),
                               TypeDigitOf(q.answer)};
    }
    return std::vector<Move>{TypeKey(kEsc)};
  }));
  EXPECT_EQ(ExitCodeOf(RunPointToPartGame), 1);
  const std::vector<Tip> tips = TipsDrawn(*play.machine);
  // A second arrow proves that the first Esc was dropped; had it been obeyed, the game would have
  // ended with one.
  ASSERT_EQ(tips.size(), 2u);
  const BodyPart first = PartPointedAt(tips[0].x, tips[0].y).value_or(BodyPart::Legs);
  std::vector<std::string> want = ResetDollLines();
  Append(want, ArrowLines(tips[0].x, tips[0].y));
  Append(want, WithoutWaits(WrongAnswerLines()));
  // The set of parts already placed is empty, because the wrong answer before it placed nothing.
  Append(want, WithoutWaits(PlacedAnswerLines(first, {})));
  Append(want, ArrowLines(tips[1].x, tips[1].y));
  Append(want, {"text mode", "end 1"});
  EXPECT_EQ(play.Lines(), want);
}

TEST(PointToPartGame, AClickDrawsWhatItsDigitDraws) {
  for (uint32_t seed = 0; seed < 4; ++seed) {
    std::vector<std::string> by[2];
    for (int clicks = 0; clicks < 2; ++clicks) {
      // Both runs of a pair start at the same clock time and so get the same order of arrows;
      // without that their records could not be compared line by line.
      SoloGame play(clicks ? RightByClicks() : RightByDigits(), NoPictures(10u * 360000u + seed));
      SeedRandomFromClock();
      RunPointToPartGame();
      by[clicks] = play.Lines();
    }
    EXPECT_EQ(by[1], by[0]);
    // Two records that were cut short alike would also be equal, so this makes sure that six right
    // answers were really shown.
    EXPECT_EQ(std::count(by[0].begin(), by[0].end(), PictureLine(kBien)), 6);
  }
}

}  // namespace
