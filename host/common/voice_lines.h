// The nine lines the game says, each with the identifier a voice pack and
// the game's own voice know it by, and its text in each language. The game
// speaks Spanish text through Machine::Speak; a host turns it into the
// line's identifier here before it looks for a source (a recording, the
// device's voice, the game's own voice), and says the text of the language
// being played. docs/voice.md describes the sources and the pack.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "host/common/languages.h"

namespace host {

struct VoiceLine {
  std::string_view id;       // "falta", "cabeza" ...: a pack's key
  std::string_view spanish;  // as the game says it
  std::string_view catalan;
  std::string_view galician;
  std::string_view basque;
  std::string_view english;

  // The line's text in `language`.
  constexpr std::string_view In(Language language) const {
    switch (language) {
      case Language::kCatalan:
        return catalan;
      case Language::kGalician:
        return galician;
      case Language::kBasque:
        return basque;
      case Language::kEnglish:
        return english;
      case Language::kSpanish:
        break;
    }
    return spanish;
  }
};

// A part's name is said with its article, as a child hears it named.
// clang-format off
inline constexpr std::array<VoiceLine, 9> kVoiceLines{{
    {"falta", "¿Qué le falta al muñeco?", "Què li falta al ninot?", "Que lle falta ao boneco?",
     "Zer falta zaio panpinari?", "What is the doll missing?"},
    {"armar", "¡Vamos a armar el muñeco!", "Muntem el ninot!", "Imos montar o boneco!",
     "Osa dezagun panpina!", "Let's build the doll!"},
    {"esto", "¿Qué es esto?", "Què és això?", "Que é isto?", "Zer da hau?", "What is this?"},
    {"piernas", "¡Las piernas!", "Les cames!", "As pernas!", "Hankak!", "The legs!"},
    {"manos", "¡Las manos!", "Les mans!", "As mans!", "Eskuak!", "The hands!"},
    {"tronco", "¡El tronco!", "El tronc!", "O tronco!", "Enborra!", "The trunk!"},
    {"cabeza", "¡La cabeza!", "El cap!", "A cabeza!", "Burua!", "The head!"},
    {"pies", "¡Los pies!", "Els peus!", "Os pés!", "Oinak!", "The feet!"},
    {"brazos", "¡Los brazos!", "Els braços!", "Os brazos!", "Besoak!", "The arms!"},
}};
// clang-format on

// The line said as `text` in any of the languages (a voice is given the
// text of the language being played), or none for a text that is not one
// of the nine. No text is two lines' in any languages.
std::optional<VoiceLine> VoiceLineSaid(std::string_view text);

// What a voice playing `language` says for the game's `spanish` text: the
// line's text in that language; none for a text that is not one of the nine
// in any language but Spanish, so that no other language's voice is ever
// given a Spanish text to say.
std::optional<std::string_view> LineTextIn(std::string_view spanish, Language language);

// The line with this identifier, or none.
std::optional<VoiceLine> VoiceLineById(std::string_view id);

}  // namespace host
