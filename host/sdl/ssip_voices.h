// speech-dispatcher's answer to "LIST SYNTHESIS_VOICES" (its protocol,
// SSIP): one line "249-NAME<tab>LANGUAGE<tab>VARIANT" per voice of the
// output module, then "249 OK VOICE LIST SENT". Read here rather than by
// libspeechd's own list, whose parsing takes a second of processor time
// for espeak-ng's thirteen thousand voices (and minutes under
// AddressSanitizer), on a machine that may be slow.
#pragma once

#include <string_view>

namespace host::sdl {

// True when the answer is a whole voice list with a voice of the language
// `code` in it ("es": "es", "es-419", "es_ES" ...; "en": "en-gb", "en-us").
bool ListsVoiceFor(std::string_view reply, std::string_view code);

// ListsVoiceFor(reply, "es").
bool ListsSpanishVoice(std::string_view reply);

}  // namespace host::sdl
