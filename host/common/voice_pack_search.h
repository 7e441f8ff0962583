// Where the desktop looks for voice packs. A recorded pack is a file named
// voz.zip, looked for in this order, the first that reads being the one
// played: the user's data folder ($XDG_DATA_HOME/cuerpo/, by default
// ~/.local/share/cuerpo/, where cuerpo-grabar writes it), the folder named
// by the option --carpeta-voz=FOLDER, the installed tree's share/cuerpo/ (a
// school's pack for every user of the computer). The game's own voice,
// voz-propia-es.zip (voz-propia-ca.zip ... for another language), is looked
// for where the pictures are (the installed share/cuerpo/, or the build
// tree for the built binary).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/common/languages.h"

namespace host {

inline constexpr std::string_view kRecordedPackName = "voz.zip";
inline constexpr std::string_view kOwnVoicePackName = "voz-propia-es.zip";
// "voz-propia-CODE.zip": the game's own voice in that language.
std::string OwnVoicePackName(Language language);

// The user's data folder for the game, with its trailing slash: from
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share;
// empty without either. The variables' values are passed in (null when
// unset).
std::string UserDataFolder(const char* xdg_data_home, const char* home);

// The recorded packs' paths, in the order they are tried. `option_folder`
// is --carpeta-voz's value (empty when not given), `base_path` the executable's
// folder (empty when unknown).
std::vector<std::string> RecordedPackPaths(const char* xdg_data_home, const char* home,
                                           std::string_view option_folder,
                                           std::string_view base_path);

// The game's own voice's paths: each of `picture_folders`
// (host/common/picture_search.h) with the pack's name.
std::vector<std::string> OwnVoicePackPaths(const std::vector<std::string>& picture_folders,
                                           Language language = Language::kSpanish);

}  // namespace host
