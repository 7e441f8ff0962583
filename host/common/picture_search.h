// Where the game's pictures are read from: the current directory first (so
// that pictures beside the player's own files win), then the installed
// folder next to the executable, then the folder the build made them in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/languages.h"

namespace host {

// The folders to look in after the current directory, in order. `base_path`
// is the executable's folder with its trailing slash (empty when unknown);
// `build_pictures` the build tree's picture folder (empty when none). The
// build tree's folder counts only for the executable that the build left
// beside it, so that an installed or packaged copy never reads from a build
// folder that happens to exist on the machine.
std::vector<std::string> PictureFolders(std::string_view base_path,
                                        std::string_view build_pictures);

// The first of `name`, then each folder + `name`, that `exists` accepts; the
// name itself when none does, so that opening it fails as it would have.
// In another language than Spanish its own picture comes first, looked for
// the same way in its subfolder ("ca/partes.pcx", then each folder +
// "ca/partes.pcx"), so that a picture with words is never shown in Spanish
// where the language's own is there.
std::string FindPicture(std::string_view name, const std::vector<std::string>& folders,
                        const std::function<bool(const std::string&)>& exists,
                        Language language = Language::kSpanish);

}  // namespace host
