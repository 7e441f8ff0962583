#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/common/settings.h"

// The desktop's own reading of the adult's choices: the settings file, then
// the options. Apart from the table so that the page, which has no files,
// links the table alone.
namespace host {
namespace {

// The settings file's lines, if it is there: a missing file is the usual
// case and no complaint; one that is there but cannot be read is.
void ApplySettingsFile(const std::string& path, SettingsRead& read) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return;
  std::ifstream file;
  if (status.type() == std::filesystem::file_type::regular) file.open(path, std::ios::binary);
  std::string text;
  if (file) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) {
    read.complaints.push_back(path + " cannot be read; its settings are not used");
    return;
  }
  ApplySettingsText(path, text, read);
}

}  // namespace

SettingsRead ReadDesktopSettings(const std::optional<std::string>& path,
                                 std::span<const char* const> argv, bool& wants_help) {
  SettingsRead read;
  if (path) ApplySettingsFile(*path, read);
  ApplyOptions(argv, read, wants_help);
  return read;
}

}  // namespace host
