// The scanner on its own, step by step in microseconds: when the light
// moves, what a press puts in the keyboard buffer, and how the hold, the
// debounce and the game's waiting change that.
#include "host/common/scanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using host::Scanner;
// The scanner is given its times in microseconds but its settings in milliseconds, so the times in
// the cases carry this factor and the arguments of Choices do not.
constexpr int64_t kMs = 1000;

// The defaults leave hold and debounce at 0, so a press counts as it is made unless a case names
// one of them.
host::Settings Choices(int switches, int band_ms = 2000, int hold_ms = 0, int debounce_ms = 0) {
  host::Settings settings;
  settings.switches = switches;
  settings.band_ms = band_ms;
  settings.hold_ms = hold_ms;
  settings.debounce_ms = debounce_ms;
  return settings;
}

// Every character the buffer holds.
std::string Typed(host::KeyBuffer& keys) {
  // Reading takes the keys out, so a second call finds only what was typed since the first.
  std::string typed;
  while (keys.Waiting()) typed += static_cast<char>(keys.Read());
  return typed;
}

TEST(Scanner, PressesGiveTheLitBandsDigit) {
  using Steps = std::function<void(Scanner&)>;
  // The game asks before each change of the switch, so a wait is over before the press, and a hold
  // that has run out is met before the release could drop it.
  const auto press = [](Scanner& s, int64_t at, int64_t held, Scanner::Switch w = {}) {
    s.GameAsks(at);
    s.SwitchDown(w, at);
    s.GameAsks(at + held);
    s.SwitchUp(w, at + held);
  };
  struct Case {
    const char* what;
    host::Settings settings;
    Steps steps;
    std::string typed;
  } cases[] = {
      {"off: nothing lights, a press types nothing", Choices(0),
       [&](Scanner& s) { press(s, 0, 100 * kMs); }, ""},
      {"band 1 at once", Choices(1), [&](Scanner& s) { press(s, 0, 100 * kMs); }, "1"},
      {"band 3 after two bands' time", Choices(1),
       [&](Scanner& s) {
         // The first question lights band 1; 4500 ms later two bands of 2000 ms have passed and
         // the third is 500 ms old.
         s.GameAsks(0);
         press(s, 4500 * kMs, 100 * kMs);
       },
       "3"},
      {"after band 6, band 1 again", Choices(1, 1000),
       [&](Scanner& s) {
         // Six steps of 1000 ms lead past band 6 and round to band 1, lit since 6000.
         s.GameAsks(0);
         press(s, 6200 * kMs, 100 * kMs);
       },
       "1"},
      {"the game waited: band 1 again at its next question", Choices(1, 1000),
       [&](Scanner& s) {
         s.GameAsks(0);
         s.GameAsks(2500 * kMs);
         // The wait puts the light out. Had it run on from 0, the press at 3000 would find band 4.
         s.GameWaits(2600 * kMs);
         press(s, 3000 * kMs, 100 * kMs);
       },
       "1"},
      {"a press while the game waits is none", Choices(1),
       [&](Scanner& s) {
         s.GameAsks(0);
         s.GameWaits(10 * kMs);
         // The switch is worked directly here, since press would ask first and so end the wait.
         s.SwitchDown({}, 20 * kMs);
         s.SwitchUp({}, 60 * kMs);
         s.GameAsks(100 * kMs);
       },
       ""},
      {"held shorter than the hold: dropped", Choices(1, 2000, 500),
       [&](Scanner& s) { press(s, 0, 300 * kMs); }, ""},
      {"held as long as the hold: counts, with the band lit then", Choices(1, 1000, 500),
       [&](Scanner& s) {
         // Pressed at 700 under band 1, the switch has been held 500 ms at 1200, when band 2 has
         // been lit since 1000.
         s.GameAsks(0);
         press(s, 700 * kMs, 600 * kMs);
       },
       "2"},
      {"a bounce within the debounce: ignored", Choices(1, 2000, 0, 300),
       [&](Scanner& s) {
         press(s, 0, 100 * kMs);
         press(s, 150 * kMs, 20 * kMs);
       },
       "1"},
      {"a press after the debounce: counts", Choices(1, 2000, 0, 300),
       [&](Scanner& s) {
         press(s, 0, 100 * kMs);
         // 500 ms after the first press and 400 after its release: past the 300 ms by either
         // count.
         press(s, 500 * kMs, 20 * kMs);
       },
       "11"},
      {"two switches: the light waits for its switch", Choices(2),
       [&](Scanner& s) {
         // With one switch, 9000 ms would have brought the light to band 5.
         s.GameAsks(0);
         press(s, 9000 * kMs, 100 * kMs);
       },
       "1"},
      {"two switches: moved twice, then taken", Choices(2),
       [&](Scanner& s) {
         press(s, 0, 50 * kMs, Scanner::Switch::kMove);
         press(s, 200 * kMs, 50 * kMs, Scanner::Switch::kMove);
         press(s, 400 * kMs, 50 * kMs);
       },
       "3"},
      {"a lost release: the next press still counts", Choices(1),
       [&](Scanner& s) {
         s.GameAsks(0);
         s.SwitchDown({}, 0);
         // No question comes in between, yet the second press finds band 2, lit since 2000.
         s.SwitchDown({}, 2100 * kMs);
       },
       "12"},
  };
  for (const Case& c : cases) {
    host::KeyBuffer keys;
    Scanner scanner(c.settings, keys);
    c.steps(scanner);
    EXPECT_EQ(Typed(keys), c.typed) << c.what;
  }
}

TEST(Scanner, SaysWhenItIsDueAndWhatChanged) {
  host::KeyBuffer keys;
  Scanner scanner(Choices(1, 1500, 400), keys);
  EXPECT_EQ(scanner.NextDue(), std::nullopt);
  scanner.GameAsks(1000 * kMs);
  // Bands count from 0 here, while the digit typed for this one is 1.
  EXPECT_EQ(scanner.Lit(), 0);
  EXPECT_TRUE(scanner.TakeNewlyLit());
  EXPECT_TRUE(scanner.TakeChanged());
  EXPECT_FALSE(scanner.TakeChanged());
  EXPECT_EQ(scanner.NextDue(), 2500 * kMs);
  scanner.SwitchDown({}, 1200 * kMs);
  // 1200 + 400 comes before the band's end at 1000 + 1500.
  EXPECT_EQ(scanner.NextDue(), 1600 * kMs);  // the hold comes first
  // This one question passes both due times. They are met in their order: the hold ends at 1600
  // under band 1, then the light moves at 2500, so the key typed is 1 although band 2 is lit now.
  scanner.GameAsks(2600 * kMs);
  EXPECT_EQ(scanner.Lit(), 1);
  EXPECT_TRUE(scanner.TakeNewlyLit());
  scanner.GameWaits(2700 * kMs);
  EXPECT_EQ(scanner.Lit(), std::nullopt);
  EXPECT_TRUE(scanner.TakeChanged());
  // Going out is a change but lights nothing new.
  EXPECT_FALSE(scanner.TakeNewlyLit());
  EXPECT_EQ(Typed(keys), "1");
}

TEST(Scanner, TheSwitchesKeysAndButtons) {
  using host::Key;
  const host::KeyPress space{Key::kCharacter, ' '};
  const host::KeyPress enter{Key::kEnter};
  host::KeyPress alt_enter{Key::kEnter};
  alt_enter.alt = true;
  EXPECT_EQ(host::SwitchOfKey(space, 0), std::nullopt);
  EXPECT_EQ(host::SwitchOfKey(space, 1), Scanner::Switch::kTake);
  EXPECT_EQ(host::SwitchOfKey(space, 2), Scanner::Switch::kMove);
  EXPECT_EQ(host::SwitchOfKey(enter, 2), Scanner::Switch::kTake);
  EXPECT_EQ(host::SwitchOfKey(alt_enter, 1), std::nullopt);  // full screen stays full screen
  EXPECT_EQ(host::SwitchOfKey({Key::kCharacter, '3'}, 1), std::nullopt);
  EXPECT_EQ(host::SwitchOfButton(true, 2), Scanner::Switch::kMove);
  // With a single switch the light moves by itself, so the button that moves it under two switches
  // takes instead.
  EXPECT_EQ(host::SwitchOfButton(true, 1), Scanner::Switch::kTake);
  EXPECT_EQ(host::SwitchOfButton(false, 2), Scanner::Switch::kTake);
}

}  // namespace
