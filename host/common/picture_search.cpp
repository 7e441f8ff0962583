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
    if (std::filesystem::path(built).lexically_normal() ==
        std::filesystem::path(beside).lexically_normal()) {
      folders.push_back(built);
    }
  }
  return folders;
}

std::string FindPicture(std::string_view name, const std::vector<std::string>& folders,
                        const std::function<bool(const std::string&)>& exists, Language language) {
  if (language != Language::kSpanish && !name.empty() && name.find('/') == std::string_view::npos) {
    const std::string own = PictureSubfolder(language) + std::string(name);
    if (exists(own)) return own;
    for (const std::string& folder : folders) {
      if (exists(folder + own)) return folder + own;
    }
  }
  std::string local(name);
  if (name.empty() || exists(local)) return local;
  // A name with a folder in it is taken as it is.
  if (name.find('/') != std::string_view::npos) return local;
  for (const std::string& folder : folders) {
    std::string candidate = folder + local;
    if (exists(candidate)) return candidate;
  }
  return local;
}

}  // namespace host
