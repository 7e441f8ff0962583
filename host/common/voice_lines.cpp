/*
 * Finds the game's lines by scanning the fixed table, by text or identifier, and translates from
 * Spanish through the text lookup.
 */
#include "host/common/voice_lines.h"

namespace host {

std::optional<VoiceLine> VoiceLineSaid(std::string_view text) {
  for (const VoiceLine& line : kVoiceLines) {
    for (Language language : kLanguages) {
      if (line.In(language) == text) return line;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> LineTextIn(std::string_view spanish, Language language) {
  // Returned unchecked, even when not in the table; the view still points at the caller's
  // characters.
  if (language == Language::kSpanish) return spanish;
  const auto line = VoiceLineSaid(spanish);
  // The lookup matches any language: "Les mans!" finds a line but is refused here, not being its
  // Spanish text.
  if (!line || line->spanish != spanish) return std::nullopt;
  return line->In(language);
}

std::optional<VoiceLine> VoiceLineById(std::string_view id) {
  for (const VoiceLine& line : kVoiceLines) {
    if (line.id == id) return line;
  }
  return std::nullopt;
}

}  // namespace host
