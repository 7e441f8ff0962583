#include "host/sdl/ssip_voices.h"

namespace host::sdl {

namespace {

bool IsSpanish(std::string_view language) {
  return language.starts_with("es") &&
         (language.size() == 2 || language[2] == '-' || language[2] == '_');
}

}  // namespace

bool ListsSpanishVoice(std::string_view reply) {
  bool spanish = false;
  while (!reply.empty()) {
    const size_t end = reply.find('\n');
    std::string_view line = reply.substr(0, end);
    reply = end == std::string_view::npos ? std::string_view() : reply.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The last line says the list is whole; any other code is an error.
    if (line.starts_with("249 ")) return spanish;
    if (!line.starts_with("249-")) return false;
    const size_t name_end = line.find('\t');
    if (name_end == std::string_view::npos) continue;
    const std::string_view language =
        line.substr(name_end + 1, line.find('\t', name_end + 1) - (name_end + 1));
    spanish = spanish || IsSpanish(language);
  }
  return false;  // cut short: no "OK" line
}

}  // namespace host::sdl
