// The adult's choices, read as the game starts: one table of names shared by
// the desktop's options (--ritmo=3), its settings file
// ($XDG_CONFIG_HOME/cuerpo/ajustes, lines "ritmo=3") and the page's address
// (?pulsador=1&ritmo=3). Every value is checked against its row; a name that
// is not one, or a value its row refuses, gives one clear line and leaves
// the default in place. With no choice made every field keeps its default,
// and the game plays as it always has.
//
// A new choice is one field below and one row in settings.cpp's table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/languages.h"

namespace host {

struct Settings {
  // pulsador: how many switches play by scanning; 0 plays by pointing and
  // digits (no scanning).
  int switches = 0;
  // ritmo: how long each band of the palette stays lit, 1 to 5 s.
  int band_ms = 2000;
  // sostener: how long a switch must be held before its press counts.
  int hold_ms = 0;
  // rebote: a press this soon after the last one counted is ignored.
  int debounce_ms = 0;
  // esc=no: the Esc key is kept from the child (the games are left only by
  // finishing them, or by the adult's own way out).
  bool esc_kept = false;
  // melodias=no: the end-of-game tunes start switched off ("m" still
  // switches them on).
  bool tunes = true;
  // lengua: the language the game is played in; none until the adult
  // chooses one, when the host takes the computer's (a desktop's locale, a
  // browser's language) or Spanish.
  std::optional<Language> language;
  // voz: a folder holding a voice pack (voz.zip) to play, after the user's
  // own (host/common/voice_pack_search.h); empty for none. Only the desktop
  // reads it.
  std::string voice_folder;

  bool operator==(const Settings&) const = default;
};

// One row of the table: a name, what it takes (said in --help and in the
// line a bad value gets), how to set it from a written value, and how to
// write the value a Settings holds.
struct SettingRow {
  std::string_view name;
  std::string_view takes;  // "1 to 5 seconds a band (2.5 or 2,5 too)"
  // False when `value` is not one this row takes; `settings` is then left
  // as it was, but for lengua, which an unknown language sets to Spanish.
  bool (*set)(std::string_view value, Settings& settings);
  std::string (*show)(const Settings& settings);
};

std::span<const SettingRow> SettingRows();
const SettingRow* FindSettingRow(std::string_view name);

// The settings read so far, and one line for each choice that was not one.
struct SettingsRead {
  Settings settings;
  std::vector<std::string> complaints;
};

// One choice, `name=value` as read from `where` ("ajustes line 3",
// "--ritmo", "the address"): applied when the table takes it, otherwise a
// complaint is added and the value already in place stays.
void ApplySetting(std::string_view where, std::string_view name, std::string_view value,
                  SettingsRead& read);

// A settings file's text: one "name=value" a line; blank lines and lines
// starting with "#" are skipped, spaces around the name and the value too.
// `file` names the file in complaints.
void ApplySettingsText(std::string_view file, std::string_view text, SettingsRead& read);

// An address's query ("pulsador=1&ritmo=2", with or without its "?"),
// its parts percent-decoded and "+" read as a space.
void ApplyAddressQuery(std::string_view query, SettingsRead& read);

// The program's options, each "--name=value". "--help" and "-h" are not
// settings: `wants_help` is set instead. argv[0] is skipped.
void ApplyOptions(std::span<const char* const> argv, SettingsRead& read, bool& wants_help);

// Where the settings file is: $XDG_CONFIG_HOME/cuerpo/ajustes when that is
// an absolute path, else $HOME/.config/cuerpo/ajustes; none without either.
// The variables' values are passed in (null when unset).
std::optional<std::string> SettingsFilePath(const char* xdg_config_home, const char* home);

// The desktop's reading: the settings file at `path` if there is one (a
// missing file is no complaint), then the options over it.
SettingsRead ReadDesktopSettings(const std::optional<std::string>& path,
                                 std::span<const char* const> argv, bool& wants_help);

// The options' help: one line per row with what it takes and its default.
std::string SettingsHelp();

}  // namespace host
