/*
 * Builds the list by working on the path texts alone, without asking the disk whether a folder
 * exists. Both entries depend on the base path, so an empty one gives an empty list.
 */
#include "host/common/picture_search.h"

#include <filesystem>

namespace host {

std::vector<std::string> PictureFolders(std::string_view base_path,
                                        std::string_view build_pictures) {
  std::vector<std::string> folders;
  if (!base_path.empty()) {
    std::string installed(base_path);
    if (installed.back() != '/') installed += '/';
    folders.push_back(installed + "../share/cuerpo/");
  }
  if (!build_pictures.empty() && !base_path.empty()) {
    std::string built(build_pictures);
    if (built.back() != '/') built += '/';
    std::string beside(base_path);
    if (beside.back() != '/') beside += '/';
    beside += "pictures/";
    // Normalised, "/b/x/../pictures/" equals "/b/pictures/"; links are not resolved.
    if (std::filesystem::path(built).lexically_normal() ==
        std::filesystem::path(beside).lexically_normal()) {
      folders.push_back(built);
    }
  }
  return folders;
}

}  // namespace host
