#include <gtest/gtest.h>

#include <functional>

#include "host/pc/key_buffer.h"
#include "host/pc/mouse_driver.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "play/answer_input.h"
#include "sound/sound_switch.h"
#include "test_machine.h"

namespace {

TEST(FlushKeys, DrainsEverythingAndNegatesOncePerSoundKey) {
  struct Case {
    const char* keys;
    int16_t after;
  } cases[] = {{"", 1}, {"mxM", 1}, {"M", -1}, {"m", -1}, {"x5\x1b", 1}, {"mmm", -1}};
  for (const Case& c : cases) {
    TestMachine m;
    soundSwitch = 1;
    m->TypeText(c.keys);
    FlushKeys();
    EXPECT_EQ(soundSwitch, c.after) << c.keys;
    EXPECT_FALSE(m->KeysWaiting()) << c.keys;
    EXPECT_EQ(m->KeysRead(), c.keys);
  }
}

TEST(FlushKeys, TheRightArrowsScanCodeIsAnMAndTogglesTheSwitch) {
  // The answer loop reads the 0 of the right arrow as no choice; the next
  // drain reads its scan code 77, which is "M". Alt+F6 (109, "m") likewise;
  // other scan codes are dropped.
  struct Case {
    uint8_t scan_code;
    int16_t after;
  } cases[] = {{77, -1}, {109, -1}, {75, 1}, {59, 1}, {2, 1}};
  for (const Case& c : cases) {
    TestMachine m;
    soundSwitch = 1;
    m->TypeExtended(c.scan_code);
    EXPECT_EQ(ReadChoiceKey(), kNoChoice);
    EXPECT_TRUE(m->KeysWaiting());
    FlushKeys();
    EXPECT_EQ(soundSwitch, c.after) << int(c.scan_code);
    EXPECT_FALSE(m->KeysWaiting());
  }
}

TEST(ReadChoiceKey, ReturnsDigitsAndEscOnlyAndTogglesOnM) {
  TestMachine m;
  soundSwitch = 1;
  EXPECT_EQ(ReadChoiceKey(), kNoChoice);  // nothing waiting: nothing read
  EXPECT_EQ(m->KeysRead(), "");
  const std::string keys =
      "16\x1b"
      "07mMa";
  m->TypeText(keys);
  std::string choices;
  for (size_t i = 0; i < keys.size(); ++i) choices += static_cast<char>(ReadChoiceKey());
  EXPECT_EQ(choices, std::string("16\x1b") + std::string(5, '\0'));
  EXPECT_EQ(soundSwitch, 1);  // negated twice
}

TEST(KeyBuffer, HoldsFifteenKeysAndDropsTheRest) {
  host::KeyBuffer keys;
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(keys.PushChar(static_cast<uint8_t>('a' + i)));
  EXPECT_TRUE(keys.PushExtended(77));  // an extended key is one key
  EXPECT_FALSE(keys.PushChar('z'));
  std::string read;
  while (keys.Waiting()) read += static_cast<char>(keys.Read());
  EXPECT_EQ(read, std::string("abcdefghijklmn") + '\0' + 'M');
}

TEST(MouseDriver, CounterRuleShowShowHideLeavesThePointerHidden) {
  TestMachine m;
  ASSERT_TRUE(MousePresent());
  EXPECT_FALSE(m->Mouse().Visible());  // the reset hides it
  MouseShow();
  EXPECT_TRUE(m->Mouse().Visible());
  MouseShow();
  MouseHide();
  EXPECT_FALSE(m->Mouse().Visible());
  MouseHide();
  MouseShow();
  EXPECT_FALSE(m->Mouse().Visible());  // two hides need two shows
  MouseShow();
  EXPECT_TRUE(m->Mouse().Visible());
}

TEST(MouseDriver, RangesClampThePosition) {
  TestMachine m;
  MousePresent();
  MouseSetXRange(4, 131);
  MouseSetYRange(0, 479);
  struct Case {
    int x, y, want_x, want_y;
  } cases[] = {{600, 240, 131, 240}, {0, -30, 4, 0}, {60, 900, 60, 479}, {-5000, 100, 4, 100}};
  for (const Case& c : cases) {
    m->MovePointer(c.x, c.y);
    int16_t x, y;
    uint16_t buttons;
    MouseRead(x, y, buttons);
    EXPECT_EQ(x, c.want_x);
    EXPECT_EQ(y, c.want_y);
  }
  // Moving left after pushing far right moves at once: no stored overshoot.
  m->MovePointer(5000, 10);
  m->MovePointer(100, 10);
  EXPECT_EQ(m->Mouse().X(), 100);
}

TEST(MouseDriver, AQuickPressIsSeenByOneReadAndReleasedAfterIt) {
  host::MouseDriver mouse;
  mouse.Press(1);
  mouse.Release(1);
  int16_t x, y;
  uint16_t buttons;
  mouse.Read(x, y, buttons);
  EXPECT_EQ(buttons, 1);
  mouse.Read(x, y, buttons);
  EXPECT_EQ(buttons, 0);
  // Both buttons down together is 3; a release seen before is not delayed.
  mouse.Press(1);
  mouse.Press(2);
  mouse.Read(x, y, buttons);
  EXPECT_EQ(buttons, 3);
  mouse.Release(2);
  mouse.Read(x, y, buttons);
  EXPECT_EQ(buttons, 1);
}

TEST(MouseDriver, OnlyATapMadeWhileTheGameAsksWaitsForItsRead) {
  // Each case: what happens between two reads of the pointer, and what the
  // second read sees.
  struct Case {
    const char* what;
    std::function<void(host::MouseDriver&)> between;
    uint16_t seen;
  } cases[] = {
      {"a tap while asking", [](auto& d) { d.GameAsks(), d.Press(1), d.Release(1); }, 1},
      {"a tap while waiting", [](auto& d) { d.GameWaits(), d.Press(1), d.Release(1); }, 0},
      {"pressed while waiting, let go when asked",
       [](auto& d) { d.GameWaits(), d.Press(1), d.GameAsks(), d.Release(1); }, 0},
      {"pressed while waiting, held", [](auto& d) { d.GameWaits(), d.Press(2), d.GameAsks(); }, 2},
      {"a tap while asking, then a wait before the read",
       [](auto& d) { d.GameAsks(), d.Press(1), d.Release(1), d.GameWaits(), d.GameAsks(); }, 0},
      {"held while asking, through a wait",
       [](auto& d) { d.GameAsks(), d.Press(1), d.GameWaits(), d.GameAsks(); }, 1},
  };
  for (const Case& c : cases) {
    host::MouseDriver mouse;
    int16_t x, y;
    uint16_t buttons;
    mouse.Read(x, y, buttons);
    c.between(mouse);
    mouse.Read(x, y, buttons);
    EXPECT_EQ(buttons, c.seen) << c.what;
  }
}

TEST(MouseDriver, APressIsTakenOnThePalettePictureAtTheNearestPointOfTheRanges) {
  // The pointer is kept in columns 4..131 of a palette picture 136 columns
  // wide: a press on the picture's own edge counts as made at the nearest
  // column the pointer can reach; a press on the doll or off the screen
  // points at nothing.
  struct Case {
    int x, y;
    bool taken;
    int taken_x;
  } cases[] = {{4, 0, true, 4},       {131, 479, true, 131}, {60, 200, true, 60},
               {3, 200, true, 4},     {0, 200, true, 4},     {132, 200, true, 131},
               {135, 479, true, 131}, {136, 200, false, 0},  {-1, 200, false, 0},
               {60, -1, false, 0},    {60, 480, false, 0},   {-40, 200, false, 0},
               {700, 200, false, 0},  {0, 480, false, 0}};
  for (const Case& c : cases) {
    host::MouseDriver mouse;
    mouse.SetXRange(4, 131);
    mouse.MoveTo(50, 50);
    EXPECT_EQ(mouse.PressAt(c.x, c.y, 1), c.taken) << c.x << "," << c.y;
    EXPECT_EQ(mouse.Buttons(), c.taken ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(mouse.X(), c.taken ? c.taken_x : 50) << c.x << "," << c.y;
    EXPECT_EQ(mouse.Y(), c.taken ? c.y : 50) << c.x << "," << c.y;
  }
}

TEST(MouseDriver, NoMouseMeansNotPresent) {
  host::ScriptMachine::Options o;
  o.mouse_present = false;
  TestMachine m(o);
  EXPECT_FALSE(MousePresent());
}

}  // namespace
