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
  std::string_view language = argv[1];
  // The table holds the Spanish lines; another language's lines join it
  // with that language.
  if (language != "es") {
    std::fprintf(stderr, "cuerpo_voice_text: no lines in the language '%s'\n", argv[1]);
    return 1;
  }
  for (const host::VoiceLine& line : host::kVoiceLines) {
    std::printf("%.*s\t%.*s\n", static_cast<int>(line.id.size()), line.id.data(),
                static_cast<int>(line.spanish.size()), line.spanish.data());
  }
  return 0;
}
