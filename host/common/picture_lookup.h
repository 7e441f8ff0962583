// How every host finds a picture the game names: first under each of the
// given folder prefixes (a language's folder, "ca/partes.pcx") in each of
// its places in turn (on the desktop the current directory, then the
// installed or built folder; in the browser the site's pack), then under the
// plain name in each place, so that a picture with words is never shown in
// Spanish where the language's own is there. Letters' case does not matter:
// DOS wrote names in capitals ("MUNECO0.PCX"), and a teacher's copy may keep
// them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// What a place holds under a name.
enum class PictureFind {
  kAbsent,    // nothing: the lookup goes on to the next name or place
  kRead,      // the whole file, in `bytes`
  kNotAFile,  // something that is no regular file (a folder, a pipe): the
              // lookup ends there, as a file that cannot be opened
};

// One place pictures are read from, given a name relative to the place
// ("ca/partes.pcx").
using PictureSource =
    std::function<PictureFind(const std::string& name, std::vector<uint8_t>& bytes)>;

// The names a picture is looked for under, in order; a name with a folder
// in it is taken as it is.
std::vector<std::string> PictureNames(std::string_view name,
                                      const std::vector<std::string>& prefixes);

// The first picture found: each name of PictureNames in turn, in each
// source in turn. False when none holds one, or the first thing found is no
// regular file (`bytes` is then empty). `found`, when given, is set to the
// name it was found under.
bool LookUpPicture(std::string_view name, const std::vector<std::string>& prefixes,
                   const std::vector<PictureSource>& sources, std::vector<uint8_t>& bytes,
                   std::string* found = nullptr);

// Whether two names are the same but for the case of ASCII letters.
bool SameNameAnyCase(std::string_view a, std::string_view b);

}  // namespace host
