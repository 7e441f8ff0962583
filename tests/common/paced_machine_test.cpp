// The read protocol every host shares, on a made-up clock: every read
// serves the host first, a read with nothing new rests (and only then),
// input ends a rest at once, and the mouse driver is told whether the game
// is waiting or asking.
#include "host/common/paced_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace host {
namespace {

using std::chrono::milliseconds;
using Time = Pacing::Time;

const Time kStart = Time(std::chrono::hours(9));

// A host of nothing but the hooks: its time moves only when it rests, and
// input can be set to come at a given time, ending the rest it falls in.
class HookMachine final : public PacedMachine {
 public:
  HookMachine() : PacedMachine(kStart) {}

  Time now = kStart;
  int serves = 0;
  std::vector<milliseconds> rests;  // how long each rest was asked to last
  struct Input {
    Time at;
    std::function<void(MouseDriver&, KeyBuffer&)> deliver;
  };
  std::vector<Input> inputs;  // to come, in order

  MouseDriver& Mouse() { return mouse_; }
  KeyBuffer& Keys() { return keys_; }

  // Runs `read` and says how long the game's time moved meanwhile.
  milliseconds Elapsed(const std::function<void()>& read) {
    const Time before = now;
    read();
    return std::chrono::duration_cast<milliseconds>(now - before);
  }

  bool MouseReset() override { return true; }
  void MouseShow() override {}
  void MouseHide() override {}
  void MouseSetXRange(int16_t, int16_t) override {}
  void MouseSetYRange(int16_t, int16_t) override {}
  void SpeakerOn(uint16_t) override {}
  void SpeakerOff() override {}
  void Speak(std::string_view) override {}
  void StartGraphics() override {}
  uint8_t* ScreenMemory() override { return nullptr; }
  void ScreenChanged() override {}
  bool ReadPicture(std::string_view, std::vector<uint8_t>&) override { return false; }
  void Notice(std::string_view) override {}
  void SetTextColor(int) override {}
  void ClearTextScreen() override {}
  void SetCursor(int, int) override {}
  void WriteText(std::string_view) override {}
  void RestoreTextMode() override {}
  [[noreturn]] void EndProgram(int) override { throw std::logic_error("no end here"); }

 private:
  Time Now() const override { return now; }

  bool Serve() override {
    // Time moves only in rests: a read that never rests would spin here.
    if (++serves > 100000) throw std::runtime_error("a read serves on and never rests");
    bool came = false;
    while (!inputs.empty() && inputs.front().at <= now) {
      inputs.front().deliver(mouse_, keys_);
      inputs.erase(inputs.begin());
      came = true;
    }
    if (came) pacing_.Happened();
    return came;
  }

  void RestUntil(Time until) override {
    rests.push_back(std::chrono::duration_cast<milliseconds>(until - now));
    if (!inputs.empty() && inputs.front().at < until) {
      now = inputs.front().at;  // input cuts the rest short
      Serve();
      return;
    }
    now = until;
  }
};

auto Press = [](uint16_t bits) { return [bits](MouseDriver& m, KeyBuffer&) { m.Press(bits); }; };
auto Release = [](uint16_t bits) {
  return [bits](MouseDriver& m, KeyBuffer&) { m.Release(bits); };
};
auto Type = [](uint8_t c) { return [c](MouseDriver&, KeyBuffer& k) { k.PushChar(c); }; };

using Rests = std::vector<milliseconds>;

// The polls of the pointer and of the keyboard, each as one read, and how
// long eight of them in a row take when nothing happens.
struct Poll {
  const char* name;
  std::function<void(HookMachine&)> read;
  Rests eight_reads;
};
const Poll kPolls[] = {
    // The very first read tells the game where the pointer is (news): it
    // and the one after it answer at once.
    {"MouseRead",
     [](HookMachine& m) {
       int16_t x, y;
       uint16_t buttons;
       m.MouseRead(x, y, buttons);
     },
     Rests{milliseconds(0), milliseconds(0), milliseconds(1), milliseconds(2), milliseconds(4),
           milliseconds(8), milliseconds(16), milliseconds(16)}},
    // "No key" is no news.
    {"KeyWaiting", [](HookMachine& m) { m.KeyWaiting(); },
     Rests{milliseconds(1), milliseconds(2), milliseconds(4), milliseconds(8), milliseconds(16),
           milliseconds(16), milliseconds(16), milliseconds(16)}},
};

TEST(PacedMachine, APollWithNothingNewRestsEverLongerAndServesFirst) {
  for (const Poll& poll : kPolls) {
    HookMachine m;
    Rests took;
    for (int i = 0; i < 8; ++i) took.push_back(m.Elapsed([&] { poll.read(m); }));
    // The rests double up to 16 ms.
    EXPECT_EQ(took, poll.eight_reads) << poll.name;
    EXPECT_EQ(m.serves, 8) << poll.name << ": every read serves the host first";
  }
}

TEST(PacedMachine, InputEndsARestAtOnceAndIsAnsweredWithoutResting) {
  HookMachine m;
  for (int i = 0; i < 6; ++i) kPolls[0].read(m);  // resting 8 ms a poll by now
  m.inputs.push_back({m.now + milliseconds(3), Press(1)});
  int16_t x, y;
  uint16_t buttons = 0;
  EXPECT_EQ(m.Elapsed([&] { m.MouseRead(x, y, buttons); }), milliseconds(3));
  EXPECT_EQ(buttons, 1) << "the press that ended the rest is the answer";
  // The game acts on the news: the read after it does not rest, and the
  // rests start short again.
  EXPECT_EQ(m.Elapsed([&] { m.MouseRead(x, y, buttons); }), milliseconds(0));
  EXPECT_EQ(m.Elapsed([&] { m.KeyWaiting(); }), milliseconds(1));
}

TEST(PacedMachine, AKeyTypedDuringARestIsWaitingWhenTheReadAnswers) {
  HookMachine m;
  for (int i = 0; i < 6; ++i) m.KeyWaiting();
  m.inputs.push_back({m.now + milliseconds(2), Type('4')});
  bool waiting = false;
  EXPECT_EQ(m.Elapsed([&] { waiting = m.KeyWaiting(); }), milliseconds(2));
  EXPECT_TRUE(waiting);
  EXPECT_EQ(m.Elapsed([&] { EXPECT_EQ(m.ReadKeyChar(), '4'); }), milliseconds(0));
}

TEST(PacedMachine, ReadKeyCharWaitsForAKeyRestingMeanwhile) {
  HookMachine m;
  m.inputs.push_back({kStart + milliseconds(40), Type('m')});
  uint8_t key = 0;
  EXPECT_EQ(m.Elapsed([&] { key = m.ReadKeyChar(); }), milliseconds(40));
  EXPECT_EQ(key, 'm');
  EXPECT_GT(m.rests.size(), 2u) << "the waiting read rests rather than spinning";
}

TEST(PacedMachine, ABusyWaitOnTheClockRestsUntilEachNextHundredth) {
  HookMachine m;
  uint16_t h, mi, s, hundredths;
  m.ReadTimeOfDay(h, mi, s, hundredths);
  const uint16_t first = hundredths;
  // A busy wait of ten hundredths as the game does it: read again and
  // again until the reading has moved on by ten.
  int reads = 0;
  const Time started = m.now;
  while ((hundredths + 100 - first) % 100 < 10 && reads < 10000) {
    m.ReadTimeOfDay(h, mi, s, hundredths);
    ++reads;
  }
  EXPECT_GE(m.now - started, milliseconds(90));
  EXPECT_LE(m.now - started, milliseconds(101));
  // Each hundredth costs its repeats answered at once and one rest, not a
  // read every millisecond.
  EXPECT_LE(reads, 10 * (Pacing::kRepeatsAtOnce + 1) + 1);
  EXPECT_GE(m.rests.size(), 9u);
}

TEST(PacedMachine, TheDriverIsToldWhetherTheGameWaitsOrAsks) {
  struct Case {
    const char* what;
    bool waiting;  // the game reads the clock while the click comes and goes
    uint16_t seen;
  } cases[] = {
      // A click made and let go during a feedback is no answer to the
      // question after it.
      {"a click while the game waits", true, 0},
      // A quick tap while the game asks is kept for its next read.
      {"a quick tap while the game asks", false, 1},
  };
  for (const Case& c : cases) {
    HookMachine m;
    int16_t x, y;
    uint16_t buttons;
    // The game was doing the other thing before.
    if (c.waiting) {
      m.MouseRead(x, y, buttons);
    } else {
      uint16_t h, mi, s, hu;
      m.ReadTimeOfDay(h, mi, s, hu);
    }
    m.inputs.push_back({m.now + milliseconds(1), Press(1)});
    m.inputs.push_back({m.now + milliseconds(2), Release(1)});
    for (int i = 0; i < 40 && !m.inputs.empty(); ++i) {
      if (c.waiting) {
        uint16_t h, mi, s, hu;
        m.ReadTimeOfDay(h, mi, s, hu);
      } else {
        m.KeyWaiting();
      }
    }
    ASSERT_TRUE(m.inputs.empty()) << c.what;
    m.MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, c.seen) << c.what;
  }
}

}  // namespace
}  // namespace host
