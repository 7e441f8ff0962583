/*
 * Turns one picture name into an ordered list of candidates and asks the sources for each, with
 * names in the outer loop and places in the inner one. With the prefix "ca" and two sources,
 * "ca/partes.pcx" is tried in both before "partes.pcx" is tried in either.
 */
#include "host/common/picture_lookup.h"

namespace host {

namespace {
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameNameAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::vector<std::string> PictureNames(std::string_view name,
                                      const std::vector<std::string>& prefixes) {
  std::vector<std::string> names;
  const bool plain = name.find('/') == std::string_view::npos;
  // A name with a slash walks an empty list here, so it comes back alone.
  for (const std::string& prefix : plain ? prefixes : std::vector<std::string>{}) {
    if (prefix.empty()) continue;
    std::string folder = prefix;
    if (folder.back() != '/') folder += '/';
    names.push_back(folder + std::string(name));
  }
  names.emplace_back(name);
  return names;
}

bool LookUpPicture(std::string_view name, const std::vector<std::string>& prefixes,
                   const std::vector<PictureSource>& sources, std::vector<uint8_t>& bytes,
                   std::string* found) {
  bytes.clear();
  if (name.empty()) return false;
  for (const std::string& candidate : PictureNames(name, prefixes)) {
    for (const PictureSource& source : sources) {
      const PictureFind what = source(candidate, bytes);
      if (what == PictureFind::kRead) {
        if (found != nullptr) *found = candidate;
        return true;
      }
      // A source may have written into bytes before it answered something else, so they are
      // emptied before the next try and before returning false.
      bytes.clear();
      if (what == PictureFind::kNotAFile) return false;
    }
  }
  return false;
}

}  // namespace host
