// Where the game's pictures are read from: the current directory first (so
// that pictures beside the player's own files win), then the installed
// folder next to the executable, then the folder the build made them in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
std::string FindPicture(std::string_view name, const std::vector<std::string>& folders,
                        const std::function<bool(const std::string&)>& exists);

}  // namespace host
