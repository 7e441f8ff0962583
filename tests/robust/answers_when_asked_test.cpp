// Only the child's own answers count: a click made while the game is busy
// with a feedback, a jingle or a pause is no answer to the question that
// follows, and a tap where nothing can be pointed at (the doll, the bars
// around the picture) is no answer at all. Played through the whole program.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "children.h"
#include "game_machine.h"
#include "robust_machine.h"

namespace {

using host::ScriptMachine;
using PollKind = ScriptMachine::PollKind;

// What the child does once, when question `number` of `game` is asked.
struct Step {
  Game game;
  int number;
  std::function<void(ScriptMachine&, const Question&)> act;
};

// A child who makes each step once, 30 ms after the game last showed or
// sounded anything, and leaves with Esc any question it has no step for
// after three seconds with nothing happening: the game has been given every
// chance to take an answer the child did not give.
ScriptMachine::Action ScriptedChild(std::vector<Step> steps) {
  auto done = std::make_shared<std::set<size_t>>();
  auto last_move = std::make_shared<int64_t>(0);
  return [steps = std::move(steps), done, last_move](ScriptMachine& m) {
    if (m.CurrentPoll() != PollKind::kMouseRead || m.Mouse().Buttons() != 0) return;
    const std::optional<Question> q = CurrentQuestion(m, {});
    if (!q || m.Events().empty()) return;
    const int64_t quiet = m.Now() - std::max(m.Events().back().time_us, *last_move);
    if (quiet < 30 * kMs) return;
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].game != q->game || steps[i].number != q->number || done->count(i)) continue;
      done->insert(i);
      *last_move = m.Now();
      steps[i].act(m, *q);
      return;
    }
    if (quiet >= 3 * kSecond) {
      *last_move = m.Now();
      m.Type(kEsc);
    }
  };
}

// Plays the whole program with the child; returns the events of game 1
// (up to the silhouette that starts game 2) and of game 2 as index ranges.
struct Games {
  size_t game1_end = 0, game2_end = 0;
};
Games Play(RobustMachine& m, std::vector<Step> steps) {
  m.SetChild(ScriptedChild(std::move(steps)));
  const RunEnd end = RunWholeProgram();
  EXPECT_EQ(end.how, RunEnd::How::kEnded);
  EXPECT_EQ(end.code, 1);  // Esc in game 3
  const std::vector<size_t> silhouettes = PictureIndices(m, "silueta.pcx");
  EXPECT_EQ(silhouettes.size(), 2u);
  if (silhouettes.size() < 2) return {};
  return {silhouettes[0], silhouettes[1]};
}

size_t Count(const RobustMachine& m, std::string_view name, size_t from, size_t to) {
  return PictureIndices(m, name, from, to).size();
}

TEST(AnswersWhenAsked, AClickDuringTheRightJingleIsNoAnswerToTheNextPicture) {
  RobustMachine m(NoPictures());
  // Right by click at the first picture; while its jingle sounds the child
  // clicks again, between two bands (wrong at any picture of game 1).
  const Games games = Play(m, {{Game::kMissingPart, 1, [](ScriptMachine& s, const Question& q) {
                                  ClickBandOf(q.answer)(s);
                                  s.ScheduleAnyRead(s.Now() + 300 * kMs, ClickRow(99));
                                }}});
  const std::vector<size_t> turns =
      FindEvents(m, [](const Event& e) { return IsPictureStartingWith(e, "sin"); });
  ASSERT_EQ(turns.size(), 2u) << "the first answer was not taken, or the second was";
  EXPECT_EQ(Count(m, "bien.pcx", 0, turns[1]), 1u);
  EXPECT_EQ(Count(m, "mal.pcx", turns[1], games.game1_end), 0u)
      << "the click during the jingle answered the second picture";
}

TEST(AnswersWhenAsked, AClickDuringAWrongAnswerGivesNoSecondWrongAnswer) {
  RobustMachine m(NoPictures());
  // Game 1 left at once; in game 2 the head is placed, then clicked again
  // (wrong: it is on the doll already), and clicked once more during that
  // wrong answer's two seconds.
  auto click_head = [](ScriptMachine& s, const Question&) { ClickBandOf(BodyPart::Head)(s); };
  const Games games =
      Play(m, {{Game::kMissingPart, 1, [](ScriptMachine& s, const Question&) { s.Type(kEsc); }},
               {Game::kBuildDoll, 1, click_head},
               {Game::kBuildDoll, 2, [](ScriptMachine& s, const Question&) {
                  ClickBandOf(BodyPart::Head)(s);
                  s.ScheduleAnyRead(s.Now() + 500 * kMs, ClickBandOf(BodyPart::Head));
                }}});
  EXPECT_EQ(Count(m, "mal.pcx", games.game1_end, games.game2_end), 1u)
      << "the click during the wrong answer's pause was taken as another answer";
}

TEST(AnswersWhenAsked, AButtonPressedDuringAWaitAndStillHeldIsSeen) {
  RobustMachine m(NoPictures());
  // Pressed during the wrong answer's pause and held past it: when the
  // game asks again the button is down, a click on a placed part.
  const Games games =
      Play(m, {{Game::kMissingPart, 1, [](ScriptMachine& s, const Question&) { s.Type(kEsc); }},
               {Game::kBuildDoll, 1,
                [](ScriptMachine& s, const Question&) { ClickBandOf(BodyPart::Head)(s); }},
               {Game::kBuildDoll, 2, [](ScriptMachine& s, const Question&) {
                  s.Type('4');  // the head again: wrong
                  s.ScheduleAnyRead(s.Now() + 500 * kMs, [](ScriptMachine& t) {
                    t.MovePointer(60, MiddleRow(BodyPart::Head));
                    t.Press(1);
                  });
                  s.Schedule(s.Now() + 3 * kSecond, [](ScriptMachine& t) { t.Release(1); });
                }}});
  EXPECT_EQ(Count(m, "mal.pcx", games.game1_end, games.game2_end), 2u);
}

TEST(AnswersWhenAsked, ATapOnTheDollOrTheBarsIsNoAnswerAndLeavesThePointer) {
  RobustMachine m(NoPictures());
  // At the first picture, taps at the answer's own row: on the doll just
  // right of the palette picture, far right, and on the bars left and below.
  const Games games =
      Play(m, {{Game::kMissingPart, 1, [](ScriptMachine& s, const Question& q) {
                  const int row = MiddleRow(q.answer);
                  const int16_t x = s.Mouse().X(), y = s.Mouse().Y();
                  for (auto [tx, ty] : {std::pair{136, row}, {300, row}, {-10, row}, {60, 500}}) {
                    s.Tap(tx, ty);
                    EXPECT_EQ(s.Mouse().X(), x) << tx << "," << ty;
                    EXPECT_EQ(s.Mouse().Y(), y) << tx << "," << ty;
                  }
                }}});
  EXPECT_EQ(Count(m, "bien.pcx", 0, games.game1_end), 0u) << "a tap off the palette answered";
  EXPECT_EQ(Count(m, "mal.pcx", 0, games.game1_end), 0u) << "a tap off the palette answered";
}

TEST(AnswersWhenAsked, APressOnTheDollLetGoOnThePaletteIsNoAnswerAndLeavesThePointer) {
  RobustMachine m(NoPictures());
  // A mouse (or a pen) pressed on the doll and let go over the answer's band
  // without a move between: the release belongs to a press that pointed at
  // nothing, so it neither answers nor moves the pointer there.
  std::vector<host::ScreenPoint> outside;
  m.Pointer().SetPressOutsideListener([&](host::ScreenPoint p) { outside.push_back(p); });
  const Games games =
      Play(m, {{Game::kMissingPart, 1, [](ScriptMachine& s, const Question& q) {
                  const int row = MiddleRow(q.answer);
                  const int16_t x = s.Mouse().X(), y = s.Mouse().Y();
                  EXPECT_EQ(s.MouseDownAt(300, row, 1), host::PointerPolicy::Press::kOutside);
                  s.MouseUpAt(60, row, 1);
                  EXPECT_EQ(s.Mouse().X(), x);
                  EXPECT_EQ(s.Mouse().Y(), y);
                }}});
  EXPECT_EQ(Count(m, "bien.pcx", 0, games.game1_end), 0u) << "the release answered";
  EXPECT_EQ(Count(m, "mal.pcx", 0, games.game1_end), 0u) << "the release answered";
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0].x, 300);
}

TEST(AnswersWhenAsked, ATapAnywhereOnThePalettePictureAnswersForItsBand) {
  // The pointer reaches columns 4..131; the palette picture is columns
  // 0..135, and a tap on its edge answers as at the nearest column.
  for (int x : {131, 4, 0, 3, 132, 135}) {
    RobustMachine m(NoPictures());
    const Games games = Play(m, {{Game::kMissingPart, 1, [x](ScriptMachine& s, const Question& q) {
                                    s.Tap(x, MiddleRow(q.answer));
                                  }}});
    EXPECT_EQ(Count(m, "bien.pcx", 0, games.game1_end), 1u) << "a tap at column " << x;
    EXPECT_EQ(Count(m, "mal.pcx", 0, games.game1_end), 0u) << "a tap at column " << x;
  }
}

}  // namespace
