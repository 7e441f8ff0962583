/*
 * Scans a speech-dispatcher reply line by line for a voice of one language. A match is only
 * remembered in `found`, and is returned once the closing "249 " line shows the list to be whole.
 */
#include "host/sdl/ssip_voices.h"

namespace host::sdl {

namespace {

// Only `language` is folded to lower case, so `code` must already be. The match must end at a
// separator or the end: "ES-419" is of "es", "est" is not.
bool IsOf(std::string_view language, std::string_view code) {
  if (language.size() < code.size()) return false;
  for (size_t at = 0; at < code.size(); ++at) {
    const char c = language[at];
    if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != code[at]) return false;
  }
  return language.size() == code.size() || language[code.size()] == '-' ||
         language[code.size()] == '_';
}

}  // namespace

bool ListsSpanishVoice(std::string_view reply) { return ListsVoiceFor(reply, "es"); }

bool ListsVoiceFor(std::string_view reply, std::string_view code) {
  bool found = false;
  while (!reply.empty()) {
    const size_t end = reply.find('\n');
    std::string_view line = reply.substr(0, end);
    reply = end == std::string_view::npos ? std::string_view() : reply.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The last line says the list is whole; any other code is an error.
    if (line.starts_with("249 ")) return found;
    if (!line.starts_with("249-")) return false;
    const size_t name_end = line.find('\t');
    if (name_end == std::string_view::npos) continue;
    // Without a second tab the count is huge, and substr stops at the line's end.
    const std::string_view language =
        line.substr(name_end + 1, line.find('\t', name_end + 1) - (name_end + 1));
    found = found || IsOf(language, code);
  }
  return false;  // cut short: no "OK" line
}

}  // namespace host::sdl
