/*
 * Builds the paths where voice packs may be, from values the caller passes in. It reads neither
 * the environment nor the disk, so trying the paths in order is left to the caller.
 */
#include "host/common/voice_pack_search.h"

namespace host {
namespace {

std::string WithSlash(std::string_view folder) {
  std::string path(folder);
  // An empty folder stays empty; a slash added to it would name the root.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::string UserDataFolder(const char* xdg_data_home, const char* home) {
  // A relative value counts as unset: "data" falls through to the home folder.
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
    return WithSlash(xdg_data_home) + "cuerpo/";
  }
  if (home != nullptr && home[0] == '/') return WithSlash(home) + ".local/share/cuerpo/";
  return "";
}

std::vector<std::string> RecordedPackPaths(const char* xdg_data_home, const char* home,
                                           std::string_view option_folder,
                                           std::string_view base_path) {
  const std::string name(kRecordedPackName);
  std::vector<std::string> paths;
  const std::string user = UserDataFolder(xdg_data_home, home);
  if (!user.empty()) paths.push_back(user + name);
  if (!option_folder.empty()) paths.push_back(WithSlash(option_folder) + name);
  // For "/usr/bin" this gives "/usr/bin/../share/cuerpo/voz.zip".
  if (!base_path.empty()) paths.push_back(WithSlash(base_path) + "../share/cuerpo/" + name);
  return paths;
}

std::string OwnVoicePackName(Language language) {
  return "voz-propia-" + std::string(LanguageCode(language)) + ".zip";
}

std::vector<std::string> OwnVoicePackPaths(const std::vector<std::string>& picture_folders,
                                           Language language) {
  std::vector<std::string> paths;
  for (const std::string& folder : picture_folders) {
    // The folders' order is kept, and an empty one gives the bare file name.
    paths.push_back(WithSlash(folder) + OwnVoicePackName(language));
  }
  return paths;
}

}  // namespace host
