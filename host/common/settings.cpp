/*
 * Reads settings from a file's text, an address's query and the command line, bringing each down
 * to a name and a value for ApplySetting. That finds the name's row in kRows, where a setter
 * parses and checks the value and a show function writes the current one back as text. What cannot
 * be used becomes a complaint in SettingsRead, and reading goes on with the next item. Settings
 * are written as they are met, so with the same SettingsRead a later accepted value replaces an
 * earlier one.
 */
#include "host/common/settings.h"

#include <array>

namespace host {
namespace {

// "\r" is among the blanks because ApplySettingsText cuts lines at "\n" alone, and a file with
// CRLF line ends would otherwise leave it on the value.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A value as a complaint quotes it: control characters shown as "?", and
// cut short, so that a stray line cannot fill or disturb the terminal.
std::string Quoted(std::string_view text) {
  constexpr size_t kLongest = 40;
  std::string shown;
  for (char c : text.substr(0, kLongest)) {
    // Without the cast, the bytes of accented UTF-8 letters could be negative as char and pass for
    // control characters.
    shown += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
  }
  if (text.size() > kLongest) shown += "...";
  return "\"" + shown + "\"";
}

// Seconds written as "2", "2.5" or "2,5" (up to thousandths), as
// milliseconds; none for anything else.
std::optional<int> ParseMilliseconds(std::string_view text) {
  int whole = 0, digits = 0;
  size_t at = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
    // Refused before a fourth digit is added, so whole never passes 999 and the result, at most
    // 999,999, fits an int. Leading zeros count too: "0002" is refused.
    if (digits == 3) return std::nullopt;  // longer than any pace we take
    whole = whole * 10 + (text[at] - '0');
  }
  if (digits == 0) return std::nullopt;
  int thousandths = 0, scale = 100;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    ++at;
    // A point or comma with nothing after it, as in "2.", is no number.
    if (at == text.size()) return std::nullopt;
    for (; at < text.size(); ++at, scale /= 10) {
      if (text[at] < '0' || text[at] > '9' || scale == 0) return std::nullopt;
      // The scale runs 100, 10, 1: "2.05" adds 0 and then 5 * 10, giving 2050. At a fourth decimal
      // it has reached 0, and the text is refused even if that digit is a zero.
      thousandths += (text[at] - '0') * scale;
    }
  }
  if (at != text.size()) return std::nullopt;
  return whole * 1000 + thousandths;
}

std::string ShowMilliseconds(int ms) {
  std::string shown = std::to_string(ms / 1000);
  if (ms % 1000 == 0) return shown;
  // Adding 1000 keeps the leading zeros: 2050 ms leaves 50, "1050" becomes "050", and without its
  // last zero the result is "2.05". The fraction is not zero here, so the loop below stops at a
  // digit.
  std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
  while (fraction.back() == '0') fraction.pop_back();
  return shown + "." + fraction;
}

// "si", "sí" or "no", in any case.
std::optional<bool> ParseYesNo(std::string_view text) {
  std::string lower;
  // Only ASCII letters are lowered, byte by byte, so the capital "Í" keeps its own two bytes and
  // needs its own comparison below.
  for (char c : text) lower += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  if (lower == "si" || lower == "s\xC3\xAD" || lower == "s\xC3\x8D") return true;
  if (lower == "no") return false;
  return std::nullopt;
}

std::string ShowYesNo(bool yes) { return yes ? "si" : "no"; }

// The field and its limits are template arguments, so each instance takes just a value and the
// settings, as the other setters do. Both limits are allowed: for ritmo "5" is taken, while
// "5.001" is refused and the field left as it was.
template <int Settings::*kField, int kMinMs, int kMaxMs>
bool SetMilliseconds(std::string_view value, Settings& settings) {
  const auto ms = ParseMilliseconds(value);
  if (!ms || *ms < kMinMs || *ms > kMaxMs) return false;
  settings.*kField = *ms;
  return true;
}

template <int Settings::*kField>
std::string ShowMillisecondsField(const Settings& settings) {
  return ShowMilliseconds(settings.*kField);
}

bool SetSwitches(std::string_view value, Settings& settings) {
  // An empty optional is not equal to false, so this holds for "0" and "no" alone, and other text
  // goes on to the checks below. "si" is refused, as it does not say how many switches there are.
  if (value == "0" || ParseYesNo(value) == false) return settings.switches = 0, true;
  if (value == "1") return settings.switches = 1, true;
  if (value == "2") return settings.switches = 2, true;
  return false;
}

const std::array kRows{
    SettingRow{"pulsador", "0 (no scanning), 1 (one switch) or 2 (two switches)", SetSwitches,
               [](const Settings& s) { return std::to_string(s.switches); }},
    SettingRow{"ritmo", "1 to 5 seconds a band stays lit (2.5 or 2,5 too)",
               SetMilliseconds<&Settings::band_ms, 1000, 5000>,
               ShowMillisecondsField<&Settings::band_ms>},
    SettingRow{"sostener", "0 to 1 seconds a press must be held",
               SetMilliseconds<&Settings::hold_ms, 0, 1000>,
               ShowMillisecondsField<&Settings::hold_ms>},
    SettingRow{"rebote", "0 to 2 seconds after a press in which another is ignored",
               SetMilliseconds<&Settings::debounce_ms, 0, 2000>,
               ShowMillisecondsField<&Settings::debounce_ms>},
    SettingRow{"esc", "si (Esc leaves a game) or no (Esc is kept from the child)",
               [](std::string_view value, Settings& s) {
                 const auto yes = ParseYesNo(value);
                 // The field is the opposite of the setting: "no" makes esc_kept true. Text that
                 // is neither yes nor no leaves it alone.
                 if (yes) s.esc_kept = !*yes;
                 return yes.has_value();
               },
               [](const Settings& s) { return ShowYesNo(!s.esc_kept); }},
    SettingRow{"melodias", "si or no: the end-of-game tunes on or off at the start",
               [](std::string_view value, Settings& s) {
                 const auto yes = ParseYesNo(value);
                 if (yes) s.tunes = *yes;
                 return yes.has_value();
               },
               [](const Settings& s) { return ShowYesNo(s.tunes); }},
    SettingRow{"carpeta-voz", "a folder that holds a voice pack voz.zip (the desktop's)",
               [](std::string_view value, Settings& s) {
                 // Bytes from 128 up are let through, so a folder's name may have accents. An
                 // empty value is taken as well.
                 for (char c : value) {
                   if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
                 }
                 s.voice_folder = value;
                 return true;
               },
               [](const Settings& s) { return s.voice_folder; }},
    SettingRow{"lengua",
               "es (Spanish), ca (Catalan), gl (Galician), eu (Basque), en (English) or "
               "sistema (the computer's language where it is one of these, else es)",
               [](std::string_view value, Settings& s) {
                 // No language stored is what stands for "sistema", and the show function below
                 // reads it back that way.
                 if (value == "sistema") return s.language.reset(), true;
                 const auto named = LanguageNamed(value);
                 // A language asked for by name that is not one of ours is
                 // played in Spanish, never in the computer's language.
                 s.language = named.value_or(Language::kSpanish);
                 // The other setters change nothing when they return false; this one has already
                 // chosen Spanish, and the complaint that follows shows that new value.
                 return named.has_value();
               },
               [](const Settings& s) {
                 return s.language ? std::string(LanguageCode(*s.language))
                                   : std::string("sistema");
               }},
};

std::string RowNames() {
  std::string names;
  for (const SettingRow& row : kRows) names += (names.empty() ? "" : ", ") + std::string(row.name);
  return names;
}

// Gives -1 for anything that is no hex digit, which PercentDecoded tests before it uses the value.
int FromHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A part of an address's query as it was meant: "%2C" is ",", "+" a space.
// A "%" not followed by two hex digits stays as it is.
std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '+') {
      decoded += ' ';
    } else if (text[at] == '%' && at + 2 < text.size() && FromHex(text[at + 1]) >= 0 &&
               FromHex(text[at + 2]) >= 0) {
      // "%2C" is 2 * 16 + 12 = 44, a comma. Each escape gives one byte, so a letter such as "í"
      // comes from two in a row, "%C3%AD".
      decoded += char(FromHex(text[at + 1]) * 16 + FromHex(text[at + 2]));
      at += 2;
    } else {
      decoded += text[at];
    }
  }
  return decoded;
}

// "name=value" from `where`; a part without "=" is a complaint.
void ApplyPair(std::string_view where, std::string_view pair, SettingsRead& read) {
  // The first "=" divides the pair, so a value may hold others.
  const auto equals = pair.find('=');
  if (equals == std::string_view::npos) {
    read.complaints.push_back(std::string(where) + ": " + Quoted(pair) +
                              " is not name=value; settings are " + RowNames());
    return;
  }
  ApplySetting(where, Trim(pair.substr(0, equals)), Trim(pair.substr(equals + 1)), read);
}

}  // namespace

std::span<const SettingRow> SettingRows() { return kRows; }

// Names match exactly, capitals included: "Ritmo" finds nothing. The pointer is into the constant
// table, so nobody frees it.
const SettingRow* FindSettingRow(std::string_view name) {
  for (const SettingRow& row : kRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// The name and value are used just as they come. ApplyPair trims them first, but the query's pairs
// and the command line's options arrive with their blanks.
void ApplySetting(std::string_view where, std::string_view name, std::string_view value,
                  SettingsRead& read) {
  const SettingRow* row = FindSettingRow(name);
  if (row == nullptr) {
    read.complaints.push_back(std::string(where) + ": " + Quoted(name) +
                              " is not a setting; settings are " + RowNames());
    return;
  }
  // The setter both checks and stores, so on success there is nothing left to do.
  if (row->set(value, read.settings)) return;
  read.complaints.push_back(std::string(where) + ": " + std::string(name) + "=" + Quoted(value) +
                            " is not " + std::string(row->takes) + "; it stays " +
                            row->show(read.settings));
}

void ApplySettingsText(std::string_view file, std::string_view text, SettingsRead& read) {
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so that a complaint gives the line's
    // number as an editor shows it.
    ++number;
    // A "#" opens a comment only at the start of a line; in "ritmo=2 # slow" it belongs to the
    // value, which is then refused.
    if (line.empty() || line.front() == '#') continue;
    ApplyPair(std::string(file) + " line " + std::to_string(number), line, read);
  }
}

void ApplyAddressQuery(std::string_view query, SettingsRead& read) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const auto end = query.find('&');
    const std::string_view part = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    if (part.empty()) continue;
    const auto equals = part.find('=');
    if (equals == std::string_view::npos) {
      // Decoding may bring out an "=" that was written as "%3D", so ApplyPair looks again:
      // "ritmo%3D2" still sets ritmo.
      ApplyPair("the address", PercentDecoded(part), read);
      continue;
    }
    // Cut at "&" and "=" before decoding, so that an encoded one stays in the value:
    // "carpeta-voz=a%26b" gives "a&b".
    ApplySetting("the address", PercentDecoded(part.substr(0, equals)),
                 PercentDecoded(part.substr(equals + 1)), read);
  }
}

void ApplyOptions(std::span<const char* const> argv, SettingsRead& read, bool& wants_help) {
  // Starts at 1, since argv[0] is the program's own name.
  for (size_t at = 1; at < argv.size(); ++at) {
    const std::string_view option = argv[at];
    if (option == "--help" || option == "-h") {
      wants_help = true;
    } else if (option.starts_with("--") && option.find('=') != std::string_view::npos) {
      const auto equals = option.find('=');
      // In "--ritmo=2" the "=" is at 7, so the name is the 5 characters from 2, and "--ritmo" is
      // what a complaint begins with.
      ApplySetting(option.substr(0, equals), option.substr(2, equals - 2),
                   option.substr(equals + 1), read);
    } else if (option.starts_with("--") && FindSettingRow(option.substr(2)) != nullptr &&
               at + 1 < argv.size() && !std::string_view(argv[at + 1]).starts_with("-")) {
      // "--lengua ca", as options are often written.
      ApplySetting(option, option.substr(2), argv[at + 1], read);
      // The next word was this option's value and must not be read as an option itself. A word
      // that begins with "-" is never taken so: "--lengua --help" complains about the first and
      // still asks for help.
      ++at;
    } else {
      read.complaints.push_back(Quoted(option) + " is not an option; options are --NAME=VALUE" +
                                " with NAME one of " + RowNames() + ", and --help");
    }
  }
}

// Only puts the path together; whether the file exists is not looked at. An XDG folder that is
// empty or relative is passed over for the home folder, and with neither there is no path.
std::optional<std::string> SettingsFilePath(const char* xdg_config_home, const char* home) {
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/') {
    return std::string(xdg_config_home) + "/cuerpo/ajustes";
  }
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/cuerpo/ajustes";
  return std::nullopt;
}

std::string SettingsHelp() {
  std::string help;
  // Freshly made settings shown through each row's own function, so the help follows the defaults
  // when they change.
  const Settings defaults;
  for (const SettingRow& row : kRows) {
    help += "  --" + std::string(row.name) + "=VALUE  " + std::string(row.takes) + " (default " +
            row.show(defaults) + ")\n";
  }
  return help;
}

}  // namespace host
