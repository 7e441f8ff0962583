// The nine lines the game says, each with the identifier a voice pack and
// the game's own voice know it by. The game speaks Spanish text through
// Machine::Speak; a host turns it into the line's identifier here before
// it looks for a source (a recording, the device's voice, the game's own
// voice). docs/voice.md describes the sources and the pack.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace host {

struct VoiceLine {
  std::string_view id;       // "falta", "cabeza" ...: a pack's key
  std::string_view spanish;  // as the game says it
};

inline constexpr std::array<VoiceLine, 9> kVoiceLines{{
    {"falta", "¿Qué le falta al muñeco?"},
    {"armar", "¡Vamos a armar el muñeco!"},
    {"esto", "¿Qué es esto?"},
    {"piernas", "¡Las piernas!"},
    {"manos", "¡Las manos!"},
    {"tronco", "¡El tronco!"},
    {"cabeza", "¡La cabeza!"},
    {"pies", "¡Los pies!"},
    {"brazos", "¡Los brazos!"},
}};

// The line the game said as `spanish`, or none for a text that is not one
// of the nine.
std::optional<VoiceLine> VoiceLineSaid(std::string_view spanish);

// The line with this identifier, or none.
std::optional<VoiceLine> VoiceLineById(std::string_view id);

}  // namespace host
