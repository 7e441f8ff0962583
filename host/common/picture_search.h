// Where the desktop's pictures are read from after the current directory:
// the installed folder next to the executable, then the folder the build
// made them in (picture_lookup.h reads them).
#pragma once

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

}  // namespace host
