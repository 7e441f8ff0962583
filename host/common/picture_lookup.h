// How every host finds a picture the game names: in each of its places in
// turn (on the desktop the current directory, then the installed or built
// folder; in the browser the site's pack), and within a place first under
// each of the given folder prefixes (a language's folder, "ca/"), then under
// the plain name. Letters' case does not matter: DOS wrote names in capitals
// ("MUNECO0.PCX"), and a teacher's copy may keep them.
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

// The names a picture is looked for under within one place, in order.
std::vector<std::string> PictureNames(std::string_view name,
                                      const std::vector<std::string>& prefixes);

// The first picture found: each source in turn, and in each the names of
// PictureNames. False when no source holds one, or the first thing found
// is no regular file (`bytes` is then empty).
bool LookUpPicture(std::string_view name, const std::vector<std::string>& prefixes,
                   const std::vector<PictureSource>& sources, std::vector<uint8_t>& bytes);

// Whether two names are the same but for the case of ASCII letters.
bool SameNameAnyCase(std::string_view a, std::string_view b);

}  // namespace host
