// The five end-of-game tunes and the reward that plays one of them.
#include "sound/tunes.h"

#include <gtest/gtest.h>

#include <set>

#include "flow/reward.h"
#include "game_machine.h"
#include "play/random.h"
#include "rewards.h"
#include "sound/sound_switch.h"
#include "tune_sheet.h"

namespace {

TEST(Tunes, EachPlaysItsNotesAtItsLengthsWithOnlyAnInstantBetweenThem) {
  struct Case {
    int n;
    void (*tune)(uint16_t);
  } cases[] = {{1, Tune1}, {2, Tune2}, {3, Tune3}, {4, Tune4}, {5, Tune5}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tune " + std::to_string(c.n));
    const TuneFact& fact = kTuneFacts[static_cast<size_t>(c.n - 1)];
    const std::vector<SheetNote> sheet = TuneSheet(c.n);
    // The sheet is checked against the separately stated note count and total length first, so a
    // slip in copying it fails here and is not blamed on the tune.
    ASSERT_EQ(sheet.size(), fact.notes);  // the sheet as copied here
    int length_in_t = 0;
    for (const SheetNote& note : sheet) length_in_t += note.multiple;
    ASSERT_EQ(length_in_t, fact.length_in_t);

    // The second base length shows that the tune scales with its argument and has no lengths of
    // its own built in.
    for (int t : {RewardBaseLength(c.n), 3}) {
      SCOPED_TRACE("t = " + std::to_string(t));
      // A new machine for each playing lets the whole transcript and the clock reading stand for
      // this tune alone.
      GameMachine m;
      c.tune(static_cast<uint16_t>(t));
      // One unbroken line of notes: no pause anywhere between them.
      EXPECT_EQ(Transcript(*m, 0, SIZE_MAX, Waits::kShown),
                std::vector<std::string>{SoundLine(sheet, t)});
      EXPECT_EQ(ClockHundredths(m->Now()), fact.length_in_t * t);
      EXPECT_FALSE(m->SpeakerIsOn());
    }
  }
}

TEST(Tunes, TheRestsAreNotesAtNineteenThousandHertz) {
  struct Case {
    void (*tune)(uint16_t);
    std::set<size_t> rests;  // note numbers, from 1
  } cases[] = {{Tune1, {}}, {Tune2, {}}, {Tune3, {34}}, {Tune4, {30, 33}}, {Tune5, {}}};
  for (const Case& c : cases) {
    GameMachine m;
    c.tune(15);
    const std::vector<Tone> notes = NotesBetween(*m, 0, SIZE_MAX);
    std::set<size_t> rests;
    for (size_t i = 0; i < notes.size(); ++i) {
      if (notes[i].hz == 19000) {
        // The index counts from 0 and the expected numbers from 1: the rest at index 33 of tune 3
        // is note 34.
        rests.insert(i + 1);
        // The tunes were called with 15, so this says that a rest lasts one base length.
        EXPECT_EQ(notes[i].hundredths, 15);
      }
    }
    EXPECT_EQ(rests, c.rests);
  }
}

TEST(Reward, PlaysAWholeTuneDrawnAnewEachTimeSoTheSameOneMayFollowItself) {
  GameMachine m;
  // The fixed seed makes the 40 draws repeatable, which the checks for all five tunes and for a
  // repeat rely on.
  SeedRandom(2024);
  std::vector<int> heard;
  for (int i = 0; i < 40; ++i) {
    // All the rewards share one machine, so each is measured from its own place in the record and
    // its own starting time.
    const size_t start = m.Mark();
    const int64_t at = m->Now();
    EndOfGameReward();
    // Note for note at its own base length, and nothing after it.
    const int tune = TuneHeard(NotesBetween(*m, start, SIZE_MAX));
    // TuneHeard gives 0 for notes it does not know, and the test must stop there because the next
    // line looks up the length by tune number.
    ASSERT_GE(tune, 1) << "reward " << i;
    EXPECT_EQ(ClockHundredths(m->Now() - at), RewardHundredths(tune)) << "tune " << tune;
    heard.push_back(tune);
  }
  // The set drops duplicates, so a size of 5 means that each tune came up at least once.
  EXPECT_EQ(std::set<int>(heard.begin(), heard.end()).size(), 5u);
  bool repeated = false;
  for (size_t i = 1; i < heard.size(); ++i) repeated = repeated || heard[i] == heard[i - 1];
  EXPECT_TRUE(repeated);
}

}  // namespace
