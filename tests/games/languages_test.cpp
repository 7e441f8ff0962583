// Whole runs in each language, with the pictures the build draws: the same
// events at the same times as in Spanish, only the pictures with words (the
// language's own) and the lines said (the language's text) differ.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "children.h"
#include "display/pcx_decoder.h"
#include "flow/game_state.h"
#include "flow/program.h"
#include "game_machine.h"
#include "host/common/voice_lines.h"

namespace {

using host::Language;

// A script machine with the build's pictures in `language` that writes
// down every path it opened.
class LanguageMachine : public host::ScriptMachine {
 public:
  // The machine is made current before the game state is reset, the same order GameMachine uses.
  explicit LanguageMachine(Language language) : ScriptMachine(OptionsFor(language)) {
    host::SetMachine(this);
    ResetGameState();
  }
  // Clears the current machine so that no pointer to this one outlives it.
  ~LanguageMachine() override { host::SetMachine(nullptr); }

  // The path is asked for after the base class has looked for the file, and is noted whether or
  // not the read succeeded. Each call adds one entry, so two runs can be compared index by index.
  bool ReadPicture(std::string_view name, std::vector<uint8_t>& bytes) override {
    const bool read = ScriptMachine::ReadPicture(name, bytes);
    opened.push_back(LastPictureFound());
    return read;
  }

  std::vector<std::string> opened;

 private:
  // Static because it runs before the base class is built. Every language gets the same start,
  // 3600777 hundredths, since the turn order follows the clock and runs from different starts
  // could not be compared.
  static Options OptionsFor(Language language) {
    Options options = NoPictures(10u * 360000u + 777u);
    options.picture_dir = CUERPO_BUILD_PICTURES;
    options.settings.language = language;
    return options;
  }
};

// Every event as one line: when, what, and all it holds.
std::vector<std::string> EventLines(const host::ScriptMachine& m) {
  // The draw's result is part of the line, so a picture that loads in one language and fails in
  // another shows up as a difference.
  std::vector<std::string> lines;
  for (const auto& e : m.Events()) {
    std::ostringstream line;
    line << e.time_us << " " << int(e.kind) << " " << e.value << " " << e.value2 << " "
         << int(e.draw.kind) << " " << e.draw.name << " " << e.draw.x1 << "," << e.draw.y1 << " "
         << e.draw.x2 << "," << e.draw.y2 << " " << e.draw.colour << " " << e.draw.border << " "
         << e.draw.result;
    lines.push_back(line.str());
  }
  return lines;
}

// A child who first gives a wrong digit (the next part's) to every question
// of the first and third games, then the right one, so that every picture
// with words is shown.
host::ScriptMachine::Action WrongThenRight() {
  return PlanningChild([](const Question& q) {
    // The parts count from 1 to 6, so this gives the next one and wraps at the end: 2 gives 3, and
    // 6 gives 6 % 6 + 1 = 1. It never equals the answer.
    const BodyPart wrong = BodyPart(int(q.answer) % 6 + 1);
    if (q.game == Game::kBuildDoll) return std::vector<Move>{TypeDigitOf(q.answer)};
    return std::vector<Move>{TypeDigitOf(wrong), TypeDigitOf(q.answer)};
  });
}

struct PlayedRun {
  std::vector<std::string> events;
  std::vector<std::string> opened;
  std::vector<host::ScriptMachine::SpeechLine> told;
  int exit_code;
};

// Everything a test needs is copied into the result, because the machine is gone when this
// returns. That also keeps two runs from ever sharing the single current machine.
PlayedRun Play(Language language) {
  LanguageMachine m(language);
  m.SetChild(WrongThenRight());
  PlayedRun run;
  run.exit_code = ExitCodeOf(RunProgram);
  run.events = EventLines(m);
  run.opened = m.opened;
  run.told = m.VoiceTold();
  return run;
}

// The folder test counts these names, so a change to this list must change its 4 too.
bool HoldsWords(const std::string& name) {
  return name == "muneco1.pcx" || name == "partes.pcx" || name == "bien.pcx" || name == "mal.pcx";
}

// Played once, on first use, and then shared by the tests, which only read it.
const PlayedRun& SpanishRun() {
  static const PlayedRun run = Play(Language::kSpanish);
  return run;
}

class InEachLanguage : public testing::TestWithParam<Language> {};

TEST_P(InEachLanguage, TheRunIsTheSpanishOneEventForEvent) {
  const PlayedRun& spanish = SpanishRun();
  const PlayedRun run = Play(GetParam());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(spanish.exit_code, 0);
  // The sizes must agree before the loop, which indexes both lists.
  ASSERT_EQ(run.events.size(), spanish.events.size());
  for (size_t i = 0; i < run.events.size(); ++i) {
    // Stops at the first difference, as one shift in time would make the later events differ too.
    ASSERT_EQ(run.events[i], spanish.events[i]) << "event " << i;
  }
}

TEST_P(InEachLanguage, PicturesWithWordsComeFromTheLanguagesFolder) {
  const PlayedRun run = Play(GetParam());
  const std::string folder = std::string(CUERPO_BUILD_PICTURES) + "/";
  // The name is joined directly to this, so the subfolder has to bring its own closing slash.
  const std::string own = folder + host::PictureSubfolder(GetParam());
  std::set<std::string> words_shown;
  ASSERT_EQ(run.opened.size(), SpanishRun().opened.size());
  for (size_t i = 0; i < run.opened.size(); ++i) {
    const std::string& spanish = SpanishRun().opened[i];
    // Spanish pictures lie directly in the main folder, so cutting off its length leaves the bare
    // name, such as "bien.pcx".
    const std::string name = spanish.substr(folder.size());
    EXPECT_EQ(run.opened[i], (HoldsWords(name) ? own : folder) + name);
    if (HoldsWords(name)) words_shown.insert(name);
    // Opening the path shows that the file exists; matching strings alone would not.
    std::FILE* file = std::fopen(run.opened[i].c_str(), "rb");
    EXPECT_NE(file, nullptr) << run.opened[i];
    if (file != nullptr) std::fclose(file);
  }
  EXPECT_EQ(words_shown.size(), 4u) << "every picture with words was shown";
}

TEST_P(InEachLanguage, TheVoiceSaysTheSpanishLinesInTheLanguage) {
  const Language language = GetParam();
  const PlayedRun run = Play(language);
  const auto& spanish = SpanishRun().told;
  ASSERT_EQ(run.told.size(), spanish.size());
  ASSERT_FALSE(spanish.empty());
  for (size_t i = 0; i < run.told.size(); ++i) {
    EXPECT_EQ(run.told[i].time_us, spanish[i].time_us) << i;
    // Equal event counts mean the line is said at the same point of the run, not just at the same
    // time.
    EXPECT_EQ(run.told[i].events_before, spanish[i].events_before) << i;
    // An empty text has no translation to look up, so it is only checked to be empty in this
    // language as well.
    if (spanish[i].text.empty()) {
      EXPECT_EQ(run.told[i].text, "") << i;
      continue;
    }
    EXPECT_EQ(run.told[i].text, *host::LineTextIn(spanish[i].text, language)) << i;
    if (language == Language::kSpanish) continue;
    // The check above takes its text from the same table, so it would accept an entry left in
    // Spanish. This one compares with every Spanish line and catches that.
    for (const host::VoiceLine& line : host::kVoiceLines) {
      EXPECT_NE(run.told[i].text, line.spanish)
          << "a Spanish line said in " << host::LanguageCode(language);
    }
  }
}

// Spanish is left out because it is the reference run. The language code becomes part of each
// test's name, so codes must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(Languages, InEachLanguage,
                         testing::Values(Language::kCatalan, Language::kGalician, Language::kBasque,
                                         Language::kEnglish),
                         [](const testing::TestParamInfo<Language>& info) {
                           return std::string(host::LanguageCode(info.param));
                         });

}  // namespace
