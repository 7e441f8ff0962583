// Whole runs played by switch alone, with the palette's bands lit in turn:
// a child who presses at the lit right band, one who presses late, one whose
// hands shake, with one switch and with two. Each reaches the end with the
// pictures and tones a child with digits would have, while the lit bands
// and their words are recorded. Also: Esc kept from the child, the tunes
// off from the start, no mouse needed, and nothing changed by default.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <set>

#include "children.h"
#include "flow/program.h"
#include "game_machine.h"
#include "host/common/scan_bands.h"
#include "host/common/voice_lines.h"
#include "play/palette.h"
#include "play/speech.h"
#include "rewards.h"

namespace {

using host::Scanner;
using host::Settings;
using PollKind = host::ScriptMachine::PollKind;

constexpr uint32_t kStart = 10u * 360000u + 1234u;

int BandIndexOf(BodyPart part) { return PartNumber(part) - 1; }

// How a switch child plays.
struct Hands {
  int switches = 1;
  // Time after a band lit before the child presses (its reaction).
  int64_t react_us = 300 * kMs;
  // How long each press is held.
  int64_t press_us = 120 * kMs;
  // How many times the right band lights and goes by before the child
  // takes it (one switch).
  int late_rounds = 0;
  // Before its answer, a press shorter than this on the first band lit
  // (a shaking hand), when not zero.
  int64_t shake_us = 0;
  // After each press of the moving switch, a bounce: down again this long
  // after the release (two switches), when not zero.
  int64_t bounce_us = 0;
};

void PressFor(host::ScriptMachine& m, Scanner::Switch which, int64_t held_us) {
  m.SwitchDown(which);
  m.ScheduleAnyRead(m.Now() + held_us, [which](host::ScriptMachine& mm) { mm.SwitchUp(which); });
}

// A child at its switch: it watches the light (the record's last light) and
// the question, and presses as its hands allow.
host::ScriptMachine::Action SwitchChild(Hands hands) {
  struct State {
    std::optional<size_t> question;
    int64_t band_lit_us = 0;
    std::optional<int> band;
    int right_passed = 0;
    bool shaken = false;
    int64_t busy_until_us = 0;  // a press (and its bounce) in progress
  };
  auto state = std::make_shared<State>();
  return [hands, state](host::ScriptMachine& m) {
    if (m.CurrentPoll() != PollKind::kMouseRead || m.KeysWaiting()) return;
    const std::optional<Question> question = CurrentQuestion(m, {});
    const std::optional<int> lit = m.Lit();
    if (!question || !lit) return;
    const int right = BandIndexOf(question->answer);
    if (state->question != question->shown_at) {
      *state = State{};
      state->question = question->shown_at;
    }
    if (state->band != lit) {
      if (state->band == right) ++state->right_passed;
      state->band = lit;
      state->band_lit_us = m.Now();
    }
    if (m.Now() < state->busy_until_us || m.Now() - state->band_lit_us < hands.react_us) return;
    if (hands.shake_us != 0 && !state->shaken) {
      state->shaken = true;
      PressFor(m, Scanner::Switch::kTake, hands.shake_us);
      state->busy_until_us = m.Now() + hands.shake_us + 50 * kMs;
      return;
    }
    if (*lit == right && state->right_passed >= hands.late_rounds) {
      PressFor(m, Scanner::Switch::kTake, hands.press_us);
      state->busy_until_us = m.Now() + hands.press_us + 50 * kMs;
      return;
    }
    if (hands.switches == 2 && *lit != right) {
      PressFor(m, Scanner::Switch::kMove, hands.press_us);
      int64_t busy_us = hands.press_us;
      if (hands.bounce_us != 0) {
        const int64_t bounce_at = m.Now() + hands.press_us + hands.bounce_us;
        m.ScheduleAnyRead(bounce_at, [](host::ScriptMachine& mm) {
          PressFor(mm, Scanner::Switch::kMove, 10 * kMs);
        });
        busy_us += hands.bounce_us + 10 * kMs;
      }
      state->busy_until_us = m.Now() + busy_us + 50 * kMs;
    }
  };
}

host::ScriptMachine::Options WithSettings(const Settings& settings, bool mouse = true) {
  host::ScriptMachine::Options options = NoPictures(kStart);
  options.settings = settings;
  options.mouse_present = mouse;
  return options;
}

Settings Scanning(int switches, int band_ms = 2000, int hold_ms = 0, int debounce_ms = 0) {
  Settings settings;
  settings.switches = switches;
  settings.band_ms = band_ms;
  settings.hold_ms = hold_ms;
  settings.debounce_ms = debounce_ms;
  return settings;
}

// The tones' pitches in order, without their times.
std::vector<int> Pitches(const host::ScriptMachine& m) {
  std::vector<int> pitches;
  for (const auto& [time, hz] : m.SpeakerChanges()) pitches.push_back(hz);
  return pitches;
}

// The code of a run that did not end: it waited for an answer that never
// came until the time limit.
constexpr int kStuck = -2;

struct Played {
  int code = -1;
  std::vector<std::string> pictures;
  std::vector<int> pitches;
  std::vector<Event> lights;
  int64_t took_us = 0;
};

Played Play(host::ScriptMachine::Options options, host::ScriptMachine::Action child) {
  GameMachine m(std::move(options));
  m->SetChild(std::move(child));
  Played run;
  try {
    run.code = ExitCodeOf(RunProgram);
  } catch (const host::ScriptTimeout&) {
    run.code = kStuck;
  }
  run.pictures = m->PicturesShown();
  run.pitches = Pitches(*m);
  for (const Event& e : m->Events()) {
    if (e.kind == EventKind::kScanLight) run.lights.push_back(e);
  }
  run.took_us = m->Now();
  return run;
}

const Played& ByDigits() {
  static const Played run = Play(NoPictures(kStart), RightByDigits());
  return run;
}

// The lights of a one-switch run: each question's light starts at band 1,
// moves one band on every `band_ms` (to the millisecond the host polls at)
// and goes out when the game stops asking; each word said is its band's.
void ExpectPacedLights(const Played& run, int band_ms) {
  ASSERT_FALSE(run.lights.empty());
  std::optional<Event> before;
  int words = 0;
  for (const Event& e : run.lights) {
    if (e.value != 0) {
      const host::ScanBand& band = host::kScanBands[e.value - 1];
      if (!e.draw.name.empty()) {
        ++words;
        EXPECT_EQ(e.draw.name, host::VoiceLineById(band.line_id)->spanish);
      }
    }
    if (!before || before->value == 0) {
      EXPECT_EQ(e.value, 1) << "at " << e.time_us;
    } else if (e.value != 0) {
      EXPECT_EQ(e.value, before->value % 6 + 1) << "at " << e.time_us;
      EXPECT_NEAR(e.time_us - before->time_us, band_ms * kMs, 1 * kMs) << "at " << e.time_us;
    }
    before = e;
  }
  EXPECT_EQ(run.lights.back().value, 0);
  EXPECT_GT(words, 0);
}

TEST(Scanning, TheScannersBandsAreThePalettesBands) {
  for (size_t i = 0; i < paletteBands.size(); ++i) {
    SCOPED_TRACE(i);
    const PaletteBand& game = paletteBands[i];
    const host::ScanBand& scan = host::kScanBands[i];
    EXPECT_EQ(scan.digit, game.digit);
    EXPECT_EQ(scan.top, game.top);
    EXPECT_EQ(scan.bottom, game.bottom);
    const auto line = host::VoiceLineSaid(PartNameSaid(game.part));
    ASSERT_TRUE(line);
    EXPECT_EQ(scan.line_id, line->id);
  }
}

TEST(Scanning, ByDefaultNothingLightsAndTheSwitchIsNoKey) {
  GameMachine m(NoPictures(kStart));
  m->SetChild(RightByDigits());
  m->ScheduleAnyRead(20 * kSecond, [](host::ScriptMachine& mm) { mm.SwitchDown(); });
  m->ScheduleAnyRead(20 * kSecond + 100 * kMs, [](host::ScriptMachine& mm) { mm.SwitchUp(); });
  EXPECT_EQ(ExitCodeOf(RunProgram), 0);
  EXPECT_EQ(m->PicturesShown(), ByDigits().pictures);
  EXPECT_EQ(Pitches(*m), ByDigits().pitches);
  EXPECT_FALSE(m->Lit());
  for (const Event& e : m->Events()) EXPECT_NE(e.kind, EventKind::kScanLight);
}

TEST(Scanning, ChildrenPlayingBySwitchAloneSeeAndHearWhatADigitChildDoes) {
  struct Case {
    const char* who;
    Settings settings;
    Hands hands;
  } cases[] = {
      {"one switch, pressing as the right band lights", Scanning(1), {}},
      {"one switch, quick pace", Scanning(1, 1000), {.react_us = 100 * kMs}},
      {"one switch, slow pace, the right band let go by once",
       Scanning(1, 1500),
       {.late_rounds = 1}},
      {"one switch, shaking: a short press first, shorter than the hold",
       Scanning(1, 2000, 400),
       {.press_us = 600 * kMs, .shake_us = 150 * kMs}},
      {"two switches", Scanning(2), {.switches = 2, .react_us = 200 * kMs}},
      {"two switches, each move bouncing within the debounce",
       Scanning(2, 2000, 0, 300),
       {.switches = 2, .react_us = 200 * kMs, .bounce_us = 40 * kMs}},
      {"two switches, shaking and bouncing",
       Scanning(2, 2000, 300, 300),
       {.switches = 2, .press_us = 400 * kMs, .shake_us = 100 * kMs, .bounce_us = 40 * kMs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    const Played run = Play(WithSettings(c.settings), SwitchChild(c.hands));
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.pictures, ByDigits().pictures);
    EXPECT_EQ(run.pitches, ByDigits().pitches);
    ASSERT_FALSE(run.lights.empty());
    if (c.settings.switches == 1) ExpectPacedLights(run, c.settings.band_ms);
  }
}

TEST(Scanning, TheLateChildSeesEveryBandLitAndHearsEveryWord) {
  // Waiting a whole round for the right band, the child sees all six lit
  // in every question, and hears each band's word said.
  GameMachine m(WithSettings(Scanning(1, 1000)));
  m->SetChild(SwitchChild({.react_us = 200 * kMs, .late_rounds = 1}));
  EXPECT_EQ(ExitCodeOf(RunProgram), 0);
  std::set<std::string> words;
  for (const host::ScriptMachine::SpeechLine& line : m->VoiceTold()) words.insert(line.text);
  for (const host::ScanBand& band : host::kScanBands) {
    EXPECT_TRUE(words.count(std::string(host::VoiceLineById(band.line_id)->spanish)))
        << band.line_id;
  }
  // A band's word never cuts the game's own line short: none within two
  // seconds after the game said one.
  std::optional<int64_t> game_said;
  size_t asked = 0;
  for (const Event& e : m->Events()) {
    while (asked < m->LinesAsked().size() && m->LinesAsked()[asked].time_us <= e.time_us) {
      if (!m->LinesAsked()[asked].text.empty()) game_said = m->LinesAsked()[asked].time_us;
      ++asked;
    }
    if (e.kind != EventKind::kScanLight || e.draw.name.empty()) continue;
    if (game_said) {
      EXPECT_GE(e.time_us - *game_said, 2 * kSecond) << e.draw.name;
    }
  }
}

// The shortest time between two lights within one question.
int64_t QuickestMove(const Played& run) {
  int64_t quickest = INT64_MAX;
  for (size_t i = 1; i < run.lights.size(); ++i) {
    if (run.lights[i].value == 0 || run.lights[i - 1].value == 0) continue;
    quickest = std::min(quickest, run.lights[i].time_us - run.lights[i - 1].time_us);
  }
  return quickest;
}

TEST(Scanning, WithoutTheHoldTheShakingChildAnswersWrong) {
  // The short press that the hold drops counts without it: the first band
  // lit is taken, and is wrong for most questions.
  const Hands shaking{.press_us = 600 * kMs, .shake_us = 150 * kMs};
  const Played steadied = Play(WithSettings(Scanning(1, 2000, 400)), SwitchChild(shaking));
  const Played unsteadied = Play(WithSettings(Scanning(1)), SwitchChild(shaking));
  EXPECT_EQ(std::count(steadied.pictures.begin(), steadied.pictures.end(), "mal.pcx"), 0);
  EXPECT_GT(std::count(unsteadied.pictures.begin(), unsteadied.pictures.end(), "mal.pcx"), 5);
}

TEST(Scanning, WithoutTheDebounceABouncingSwitchMovesTheLightTwice) {
  // Each press of the moving switch bounces 40 ms after it is let go: with
  // the debounce every press moves the light one band; without it the
  // bounce moves it again at once, past the band the child meant.
  const Hands bouncing{.switches = 2, .react_us = 200 * kMs, .bounce_us = 40 * kMs};
  auto options = WithSettings(Scanning(2, 2000, 0, 300));
  options.time_limit_us = 15 * 60 * kSecond;
  const Played steadied = Play(options, SwitchChild(bouncing));
  EXPECT_EQ(steadied.code, 0);
  EXPECT_GE(QuickestMove(steadied), 200 * kMs);
  options.settings.debounce_ms = 0;
  const Played unsteadied = Play(options, SwitchChild(bouncing));
  EXPECT_LE(QuickestMove(unsteadied), 170 * kMs);
  // Two bands a press: half the bands cannot be reached at all.
  EXPECT_EQ(unsteadied.code, kStuck);
}

TEST(Scanning, APressWhileTheGameWaitsIsNoAnswer) {
  // Pressed during the opening and during each right answer's pause, the
  // switch leaves nothing for the next question: like a digit typed then.
  GameMachine m(WithSettings(Scanning(1)));
  m->SetChild(SwitchChild({}));
  for (int64_t at = 1 * kSecond; at < 120 * kSecond; at += 700 * kMs) {
    m->ScheduleAnyRead(at, [](host::ScriptMachine& mm) {
      if (mm.Lit()) return;
      mm.SwitchDown();
      mm.SwitchUp();
    });
  }
  EXPECT_EQ(ExitCodeOf(RunProgram), 0);
  EXPECT_EQ(m->PicturesShown(), ByDigits().pictures);
}

TEST(Scanning, NoMouseIsNeededWithScanningOn) {
  const Played run = Play(WithSettings(Scanning(1), false), SwitchChild({}));
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.pictures, ByDigits().pictures);
  // Without scanning the missing mouse ends the game, as it always has.
  GameMachine m(WithSettings(Settings{}, false));
  EXPECT_EQ(ExitCodeOf(RunProgram), 1);
  EXPECT_TRUE(m->PicturesShown().empty());
}

TEST(AdultsChoices, EscKeptFromTheChildLeavesTheGamesToBeFinished) {
  // A child who presses Esc before every answer: with Esc kept the run is a
  // digit child's; with Esc let through it skips the games.
  const auto esc_then_digit = [] {
    return PlanningChild([](const Question& q) {
      return std::vector<Move>{[](host::ScriptMachine& m) { m.PressKey({host::Key::kEscape}); },
                               TypeDigitOf(q.answer)};
    });
  };
  Settings kept;
  kept.esc_kept = true;
  const Played with_esc_kept = Play(WithSettings(kept), esc_then_digit());
  EXPECT_EQ(with_esc_kept.code, 0);
  EXPECT_EQ(with_esc_kept.pictures, ByDigits().pictures);
  EXPECT_EQ(with_esc_kept.pitches, ByDigits().pitches);

  const Played with_esc = Play(WithSettings(Settings{}), esc_then_digit());
  EXPECT_EQ(with_esc.code, 1);  // Esc in the third game ends the program
  EXPECT_LT(with_esc.pictures.size(), ByDigits().pictures.size() / 4);
}

TEST(AdultsChoices, TunesOffFromTheStartAndOnAgainByM) {
  const auto tunes_after = [](const host::ScriptMachine& m) {
    // The rewards between the games, as a child hears them.
    const std::vector<size_t> silhouettes = PictureIndices(m, "silueta.pcx");
    const std::vector<size_t> bien1 = PictureIndices(m, "bien.pcx", 0, silhouettes.at(0));
    const std::vector<size_t> bien2 =
        PictureIndices(m, "bien.pcx", silhouettes.at(0), silhouettes.at(1));
    return std::vector<int>{RewardBetween(m, EndOfNote(m, bien1.back(), 9), silhouettes[0]).tune,
                            RewardBetween(m, bien2.back(), silhouettes[1]).tune};
  };
  Settings quiet;
  quiet.tunes = false;
  {
    GameMachine m(WithSettings(quiet));
    m->SetChild(RightByDigits());
    EXPECT_EQ(ExitCodeOf(RunProgram), 0);
    EXPECT_EQ(tunes_after(*m), (std::vector<int>{-1, -1}));
  }
  {
    // One "m" in the second game switches them on again.
    GameMachine m(WithSettings(quiet));
    m->SetChild(PlanningChild([](const Question& q) {
      if (q.game == Game::kBuildDoll && q.number == 1) {
        return std::vector<Move>{TypeKey('m'), TypeDigitOf(q.answer)};
      }
      return std::vector<Move>{TypeDigitOf(q.answer)};
    }));
    EXPECT_EQ(ExitCodeOf(RunProgram), 0);
    const std::vector<int> tunes = tunes_after(*m);
    EXPECT_EQ(tunes[0], -1);
    EXPECT_GE(tunes[1], 1);
  }
  {
    GameMachine m(WithSettings(Settings{}));
    m->SetChild(RightByDigits());
    EXPECT_EQ(ExitCodeOf(RunProgram), 0);
    for (int tune : tunes_after(*m)) EXPECT_GE(tune, 1);
  }
}

}  // namespace
