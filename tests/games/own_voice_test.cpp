// The game's own voice in whole runs, in each language it speaks: with its
// clips' real lengths (the pack the build said,
// build/pictures/voz-propia-LANG.zip), every line the game asks for is
// said, and the one before each tune ends before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "children.h"
#include "flow/program.h"
#include "game_machine.h"
#include "host/common/languages.h"
#include "host/common/voice_lines.h"
#include "host/common/voice_pack.h"

namespace {

using host::Language;
using host::ScriptMachine;
using Line = ScriptMachine::SpeechLine;

class OwnVoice : public testing::TestWithParam<Language> {};

TEST_P(OwnVoice, EveryLineIsSaidAndTheLastBeforeEachTuneEndsBeforeIt) {
  const Language language = GetParam();
  const std::string code(host::LanguageCode(language));
  const host::VoicePackRead read =
      host::ReadVoicePackFile(std::string(CUERPO_BUILD_PICTURES) + "/voz-propia-" + code + ".zip");
  ASSERT_TRUE(read.pack) << read.refusal;
  EXPECT_EQ(read.pack->language, code);
  ScriptMachine::Options options = NoPictures(10u * 360000u + 4321u);
  options.settings.language = language;
  // The voice is told each line in the game's language, and knows how
  // long its clip of it lasts.
  for (size_t n = 0; n < host::kVoiceLines.size(); ++n) {
    const host::VoiceClip& clip = read.pack->clips[n];
    options.voice_line_us[std::string(host::kVoiceLines[n].In(language))] =
        static_cast<int64_t>(clip.samples.size()) * 1000000 / clip.rate;
  }
  GameMachine m(options);
  m->SetChild(RightByDigits());
  EXPECT_EQ(ExitCodeOf(RunProgram), 0);
  std::vector<std::string> asked, told;
  for (const Line& line : m->LinesAsked()) {
    if (line.text.empty()) continue;
    const auto said = host::LineTextIn(line.text, language);
    ASSERT_TRUE(said) << "the game asked for a line it has not: " << line.text;
    asked.emplace_back(*said);
  }
  for (const Line& line : m->VoiceTold()) {
    if (!line.text.empty()) told.push_back(line.text);
  }
  EXPECT_EQ(told, asked);
  // Each game's last line and the tune after it: the first tone after the
  // last line before the next game's first picture (or the end).
  std::vector<size_t> ends = PictureIndices(*m, "silueta.pcx");
  ends.push_back(m->Events().size());
  for (size_t end : ends) {
    const Line* last = nullptr;
    for (const Line& line : m->VoiceTold()) {
      if (line.events_before <= end && !line.text.empty()) last = &line;
    }
    ASSERT_NE(last, nullptr);
    int64_t tune = -1;
    for (size_t i = last->events_before; i < end && tune < 0; ++i) {
      if (m->Events()[i].kind == EventKind::kSpeakerOn) tune = m->Events()[i].time_us;
    }
    ASSERT_GE(tune, 0) << "no tune after \"" << last->text << "\"";
    const int64_t length = options.voice_line_us.at(last->text);
    EXPECT_LE(last->time_us + length, tune) << last->text;
    std::printf("      \"%s\": %.2f s said, %.2f s before the tune\n", last->text.c_str(),
                double(length) / 1e6, double(tune - last->time_us) / 1e6);
  }
}

// The languages the build gives a voice of its own (voice/CMakeLists.txt).
INSTANTIATE_TEST_SUITE_P(Languages, OwnVoice,
                         testing::Values(Language::kSpanish, Language::kCatalan, Language::kBasque,
                                         Language::kEnglish),
                         [](const testing::TestParamInfo<Language>& info) {
                           return std::string(host::LanguageName(info.param));
                         });

}  // namespace
