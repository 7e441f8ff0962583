// Prints the game's lines in one language, "identifier<TAB>text" a line,
// for the voice generator (make_voice.sh) to say: the lines come from the
// one table the hosts know them by, so the voice cannot drift from it.
//
//   cuerpo_voice_text LANGUAGE
#include <cstdio>
#include <string_view>

#include "host/common/voice_lines.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cuerpo_voice_text LANGUAGE\n");
    return 2;
  }
  const std::string_view code = argv[1];
  // Only a language's own code, as the table names it ("ca", never "CA").
  for (host::Language language : host::kLanguages) {
    if (host::LanguageCode(language) != code) continue;
    for (const host::VoiceLine& line : host::kVoiceLines) {
      const std::string_view text = line.In(language);
      std::printf("%.*s\t%.*s\n", static_cast<int>(line.id.size()), line.id.data(),
                  static_cast<int>(text.size()), text.data());
    }
    return 0;
  }
  std::fprintf(stderr, "cuerpo_voice_text: no lines in the language '%s'\n", argv[1]);
  return 1;
}
