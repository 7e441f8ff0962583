/*
 * Checks what the game sounds by playing notes, jingles and rewards on a scripted machine and
 * reading back its recorded speaker changes and virtual clock. Tones() turns the recorded changes
 * into frequencies with durations, which the note and jingle tests compare with expected tables.
 * The reward tests go mainly by elapsed time instead. Each TestMachine starts with an empty
 * record, and soundSwitch is set after it is built because its constructor resets the game state.
 */
#include <gtest/gtest.h>

#include <set>

#include "flow/reward.h"
#include "game_facts.h"
#include "play/random.h"
#include "sound/jingles.h"
#include "sound/notes.h"
#include "sound/sound_switch.h"
#include "test_machine.h"

namespace {

struct Tone {
  int hz;         // 0 for the speaker off
  double length;  // hundredths until the next change
};

// The speaker changes as tones with their lengths; the last change (which
// should be "off") has length 0.
std::vector<Tone> Tones(const host::ScriptMachine& m) {
  const auto changes = m.SpeakerChanges();
  std::vector<Tone> tones;
  for (size_t i = 0; i < changes.size(); ++i) {
    const int64_t end = i + 1 < changes.size() ? changes[i + 1].first : changes[i].first;
    // Times are in microseconds, 10000 to a hundredth: changes at 0 and 150000 give a length of
    // 15.
    tones.push_back({changes[i].second, (end - changes[i].first) / 10000.0});
  }
  return tones;
}

TEST(Notes, EachSoundsItsFrequencyForItsLengthAndEndsSilent) {
  struct Case {
    Pitch pitch;
    int hz;
  } cases[] = {{Pitch::kC3, 130},      {Pitch::kD3, 147}, {Pitch::kE3, 165}, {Pitch::kF3, 175},
               {Pitch::kFSharp3, 185}, {Pitch::kG3, 196}, {Pitch::kA3, 220}, {Pitch::kBFlat3, 234},
               {Pitch::kB3, 247},      {Pitch::kC4, 262}, {Pitch::kD4, 294}, {Pitch::kE4, 330},
               {Pitch::kRest, 19000}};
  for (const Case& c : cases) {
    TestMachine m;
    PlayNote(c.pitch, 15);
    const std::vector<Tone> tones = Tones(*m);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].hz, c.hz);
    EXPECT_NEAR(tones[0].length, 15, 1);
    EXPECT_EQ(tones[1].hz, 0);
    EXPECT_FALSE(m->SpeakerIsOn());
  }
}

TEST(Jingles, RightJingleIsNineNotesOfEightyFourHundredths) {
  for (int16_t sound_switch : {1, -1}) {  // the switch never silences it
    TestMachine m;
    soundSwitch = sound_switch;
    PlayRightJingle();
    const std::vector<Tone> tones = Tones(*m);
    const int want_hz[] = {196, 196, 262, 247, 262, 294, 262, 294, 330};
    const int want_len[] = {7, 7, 14, 7, 7, 14, 7, 7, 14};
    // Each note records two changes, on and off, so nine notes give 18: even indices hold the
    // notes, odd ones the gaps.
    ASSERT_EQ(tones.size(), 18u);
    double total = 0;
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(tones[2 * i].hz, want_hz[i]) << i;
      EXPECT_NEAR(tones[2 * i].length, want_len[i], 1) << i;
      EXPECT_EQ(tones[2 * i + 1].hz, 0);
      EXPECT_LT(tones[2 * i + 1].length, 0.01);  // off for an instant only
      total += tones[2 * i].length + tones[2 * i + 1].length;
    }
    // The wanted lengths add up to 84; a tolerance of 2 catches a small drift that each note's own
    // tolerance of 1 would let through.
    EXPECT_NEAR(total, 84, 2);
  }
}

TEST(Jingles, WrongBuzzFallsInFiveStepsWithoutSilence) {
  TestMachine m;
  soundSwitch = -1;
  PlayWrongBuzz();
  const std::vector<Tone> tones = Tones(*m);
  ASSERT_EQ(tones.size(), 6u);
  // The last two steps are both 40 Hz, so a repeated frequency must still be recorded as a change
  // of its own.
  const int want_hz[] = {100, 80, 60, 40, 40, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tones[i].hz, want_hz[i]) << i;
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(tones[i].length, 10, 1) << i;
  EXPECT_NEAR(m->Now() / 10000.0, 50, 1);
  EXPECT_FALSE(m->SpeakerIsOn());
}

TEST(Reward, WithTheTunesOffIsFourSilentSeconds) {
  TestMachine m;
  soundSwitch = -1;
  EndOfGameReward();
  EXPECT_TRUE(m->SpeakerChanges().empty());
  EXPECT_NEAR(m->Now() / 10000.0, 400, 1);
}

TEST(Reward, WithTheTunesOnPlaysOneOfTheFiveAtItsBaseLength) {
  // Tune lengths at the reward's base lengths, in hundredths.
  std::set<int> lengths;
  for (int tune = 1; tune <= 5; ++tune) lengths.insert(RewardHundredths(tune));
  std::set<int> heard;
  for (uint32_t start = 0; start < 40; ++start) {
    host::ScriptMachine::Options o;
    // Start times run from 1000 to 1273 hundredths, giving the clock-based seed a different value
    // each round.
    o.start_hundredths = 1000 + start * 7;
    TestMachine m(o);
    soundSwitch = 1;
    SeedRandomFromClock();
    EndOfGameReward();
    // Adding 0.5 before the cast rounds to the nearest hundredth.
    const int length = static_cast<int>(m->Now() / 10000.0 + 0.5);
    // Zero stands for no match: if it stays nearest, it enters heard and the final comparison
    // fails unless a tune has length 0.
    int nearest = 0;
    for (int l : lengths)
      if (std::abs(l - length) < std::abs(nearest - length)) nearest = l;
    EXPECT_LE(std::abs(nearest - length), 3) << length;
    heard.insert(nearest);
    EXPECT_FALSE(m->SpeakerIsOn());
  }
  EXPECT_EQ(heard, lengths);  // forty draws reach every tune
}

}  // namespace
