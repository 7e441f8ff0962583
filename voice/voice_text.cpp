// Prints the game's lines in one language, "identifier<TAB>text" a line,
// for the voice generator (make_voice.sh) to say: the lines come from the
// one table the hosts know them by, so the voice cannot drift from it.
//
//   cuerpo_voice_text LANGUAGE
#include <cstdio>
#include <optional>
#include <string_view>

#include "host/common/languages.h"
#include "host/common/voice_lines.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cuerpo_voice_text LANGUAGE\n");
    return 2;
  }
  // Only a plain code: "es", "ca" ... (no locale, which LanguageNamed
  // would also take).
  const std::string_view code = argv[1];
  const std::optional<host::Language> language = host::LanguageNamed(code);
  if (!language || host::LanguageCode(*language) != code) {
    std::fprintf(stderr, "cuerpo_voice_text: no lines in the language '%s' (%s)\n", argv[1],
                 host::LanguageCodesListed().c_str());
    return 1;
  }
  for (const host::VoiceLine& line : host::kVoiceLines) {
    const std::string_view text = line.In(*language);
    std::printf("%.*s\t%.*s\n", static_cast<int>(line.id.size()), line.id.data(),
                static_cast<int>(text.size()), text.data());
  }
  return 0;
}
