// The adult's choices as the desktop and the page read them: one table of
// names for the options, the settings file and the address; each value
// checked, a bad one a single clear line and the default kept.
#include "host/common/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using host::Settings;
using host::SettingsRead;

// Expected settings are built from the defaults, and a case names just the fields that differ.
// Since whole Settings are compared, a field the lambda leaves out is thereby checked to have kept
// its default.
Settings With(const std::function<void(Settings&)>& change) {
  Settings settings;
  change(settings);
  return settings;
}

TEST(Settings, TheDefaultsPlayAsTheGameAlwaysHas) {
  const Settings defaults;
  EXPECT_EQ(defaults.switches, 0);
  EXPECT_EQ(defaults.band_ms, 2000);
  EXPECT_EQ(defaults.hold_ms, 0);
  EXPECT_EQ(defaults.debounce_ms, 0);
  EXPECT_FALSE(defaults.esc_kept);
  EXPECT_TRUE(defaults.tunes);
  // Nothing read is nothing changed, and nothing complained of.
  bool help = false;
  // The first argument is the program's own name. It has to be skipped, or the reading here would
  // bring a complaint about "cuerpo".
  const char* argv[] = {"cuerpo"};
  const SettingsRead read = host::ReadDesktopSettings(std::nullopt, argv, help);
  EXPECT_EQ(read.settings, defaults);
  EXPECT_TRUE(read.complaints.empty());
  EXPECT_FALSE(help);
}

TEST(Settings, EveryRowWritesAValueItReadsBack) {
  // Each row's default, written out and read again, is the default; and the
  // table's names are the ones a school writes in its links.
  std::vector<std::string> names;
  // The row is taken by reference because its address is compared below with what FindSettingRow
  // returns; a copy would have an address of its own and fail.
  for (const host::SettingRow& row : host::SettingRows()) {
    names.emplace_back(row.name);
    Settings settings;
    // The set call returns whether it took the text, so show and set must agree on one form. A row
    // whose default is written in a form its own check refuses stops the test here.
    ASSERT_TRUE(row.set(row.show(settings), settings)) << row.name;
    EXPECT_EQ(settings, Settings{}) << row.name;
    EXPECT_EQ(host::FindSettingRow(row.name), &row);
  }
  // The order counts as well as the names. The complaint about an unknown name lists them in this
  // same order, so a new row changes both this list and that text.
  EXPECT_EQ(names, (std::vector<std::string>{"pulsador", "ritmo", "sostener", "rebote", "esc",
                                             "melodias", "carpeta-voz", "lengua"}));
  // Names are matched with their case, unlike values such as "NO" or "EU", which are taken in
  // capitals.
  EXPECT_EQ(host::FindSettingRow("Ritmo"), nullptr);
}

// Seconds are kept as whole milliseconds: "2.5" and "2,5" both give 2500, and "1.125" gives 1125.
// A fourth decimal is refused, as is a point without digits on both sides. The limits themselves
// are taken: ritmo accepts 1 and 5 but neither 0.9 nor 5.001.
TEST(Settings, EachValueIsCheckedAgainstItsRow) {
  struct Case {
    const char* name;
    const char* value;
    // This can't be told from the settings alone: "esc=si" and "esc=0" both leave the defaults,
    // but the first is taken and the second must be complained of.
    bool taken;
    // A refused value leaves the defaults here, except for lengua, where a refused language still
    // changes the setting to Spanish.
    Settings settings;  // what the value leaves
  } cases[] = {
      {"pulsador", "1", true, With([](Settings& s) { s.switches = 1; })},
      {"carpeta-voz", "/media/usb/voz de clase", true,
       With([](Settings& s) { s.voice_folder = "/media/usb/voz de clase"; })},
      {"carpeta-voz", "", true, {}},
      {"carpeta-voz", "a\nb", false, {}},
      {"pulsador", "2", true, With([](Settings& s) { s.switches = 2; })},
      {"pulsador", "0", true, {}},
      {"pulsador", "no", true, {}},
      {"pulsador", "3", false, {}},
      {"pulsador", "", false, {}},
      {"pulsador", "1.0", false, {}},
      {"ritmo", "1", true, With([](Settings& s) { s.band_ms = 1000; })},
      {"ritmo", "5", true, With([](Settings& s) { s.band_ms = 5000; })},
      {"ritmo", "2.5", true, With([](Settings& s) { s.band_ms = 2500; })},
      {"ritmo", "2,5", true, With([](Settings& s) { s.band_ms = 2500; })},
      {"ritmo", "1.125", true, With([](Settings& s) { s.band_ms = 1125; })},
      {"ritmo", "0.9", false, {}},
      {"ritmo", "5.001", false, {}},
      {"ritmo", "6", false, {}},
      {"ritmo", "0", false, {}},
      {"ritmo", "-2", false, {}},
      {"ritmo", "2.", false, {}},
      {"ritmo", ".5", false, {}},
      {"ritmo", "1.2345", false, {}},
      {"ritmo", "2s", false, {}},
      {"ritmo", "99999999999", false, {}},
      {"sostener", "0", true, {}},
      {"sostener", "0.3", true, With([](Settings& s) { s.hold_ms = 300; })},
      {"sostener", "1", true, With([](Settings& s) { s.hold_ms = 1000; })},
      {"sostener", "1.5", false, {}},
      {"rebote", "0,75", true, With([](Settings& s) { s.debounce_ms = 750; })},
      {"rebote", "2", true, With([](Settings& s) { s.debounce_ms = 2000; })},
      {"rebote", "2.1", false, {}},
      {"esc", "no", true, With([](Settings& s) { s.esc_kept = true; })},
      {"esc", "NO", true, With([](Settings& s) { s.esc_kept = true; })},
      {"esc", "si", true, {}},
      {"esc", "sí", true, {}},
      {"esc", "SÍ", true, {}},
      {"esc", "0", false, {}},
      {"melodias", "no", true, With([](Settings& s) { s.tunes = false; })},
      {"melodias", "Si", true, {}},
      {"melodias", "off", false, {}},
      {"lengua", "ca", true, With([](Settings& s) { s.language = host::Language::kCatalan; })},
      {"lengua", "EU", true, With([](Settings& s) { s.language = host::Language::kBasque; })},
      {"lengua", "en-GB", true, With([](Settings& s) { s.language = host::Language::kEnglish; })},
      {"lengua", "gl_ES", true, With([](Settings& s) { s.language = host::Language::kGalician; })},
      {"lengua", "es", true, With([](Settings& s) { s.language = host::Language::kSpanish; })},
      {"lengua", "sistema", true, {}},
      // A language that is not one of ours is played in Spanish, whatever
      // the computer's language.
      {"lengua", "fr", false, With([](Settings& s) { s.language = host::Language::kSpanish; })},
      {"lengua", "catalan", false,
       With([](Settings& s) { s.language = host::Language::kSpanish; })},
      {"lengua", "", false, With([](Settings& s) { s.language = host::Language::kSpanish; })},
  };
  // Each case begins from a fresh read, so what one value leaves can't hide a failure in the next.
  for (const Case& c : cases) {
    SettingsRead read;
    host::ApplySetting("a test", c.name, c.value, read);
    EXPECT_EQ(read.settings, c.settings) << c.name << "=" << c.value;
    // A refused value brings exactly one complaint, and a taken one brings none, even when it
    // changes nothing.
    EXPECT_EQ(read.complaints.size(), c.taken ? 0u : 1u) << c.name << "=" << c.value;
  }
}

TEST(Settings, ABadValueSaysWhereWhatAndWhatStays) {
  // The four calls share one read, so the settings and complaints add up in order. That is how the
  // refused 9 meets the 4 set just before it.
  SettingsRead read;
  host::ApplySetting("ajustes line 3", "ritmo", "4", read);
  host::ApplySetting("ajustes line 4", "ritmo", "9", read);
  host::ApplySetting("ajustes line 5", "colour", "red", read);
  host::ApplySetting("ajustes line 6", "esc", "\x1b[2Jx", read);
  EXPECT_EQ(read.settings.band_ms, 4000);  // the good value before stays
  ASSERT_EQ(read.complaints.size(), 3u);
  // The whole line is matched: where it was, the name, the quoted value, what the row accepts and
  // what stays. The kept value is written back in seconds, 4000 ms as 4, and is the current one,
  // not the default 2.
  EXPECT_EQ(read.complaints[0],
            "ajustes line 4: ritmo=\"9\" is not 1 to 5 seconds a band stays lit (2.5 or 2,5 "
            "too); it stays 4");
  EXPECT_EQ(read.complaints[1],
            "ajustes line 5: \"colour\" is not a setting; settings are pulsador, ritmo, "
            "sostener, rebote, esc, melodias, carpeta-voz, lengua");
  // A terminal's escape in a value is shown, not sent.
  EXPECT_EQ(read.complaints[2].find('\x1b'), std::string::npos);
  // The escape byte turns into one question mark, and the printable rest stays so that the value
  // can still be recognised.
  EXPECT_NE(read.complaints[2].find("esc=\"?[2Jx\""), std::string::npos) << read.complaints[2];
  // A very long value is cut short in its line.
  SettingsRead long_read;
  // The value has the right kind of characters but is far out of range, so it must be refused
  // without overflowing and without its 5000 digits reaching the complaint.
  host::ApplySetting("x", "ritmo", std::string(5000, '7'), long_read);
  ASSERT_EQ(long_read.complaints.size(), 1u);
  EXPECT_LT(long_read.complaints[0].size(), 200u);
}

TEST(Settings, TheSettingsFileIsReadLineByLine) {
  SettingsRead read;
  // The text holds the awkward forms together: a comment, a blank line, a Windows line end, spaces
  // around name and value, a line without an equals sign, and a last line with no line end.
  host::ApplySettingsText("ajustes",
                          "# Lucía: one switch, slow\n"
                          "\n"
                          "pulsador=1\r\n"
                          "  ritmo = 3,5  \n"
                          "sostener\n"
                          "rebote=0.2\n"
                          "esc=no",
                          read);
  // The spaced "3,5" gives 3500 and "0.2" gives 200. The lines after the bad one still count, so
  // rebote and esc are set although sostener was refused.
  EXPECT_EQ(read.settings, With([](Settings& s) {
              s.switches = 1, s.band_ms = 3500, s.debounce_ms = 200, s.esc_kept = true;
            }));
  ASSERT_EQ(read.complaints.size(), 1u);
  EXPECT_TRUE(read.complaints[0].starts_with("ajustes line 5: \"sostener\" is not name=value"))
      << read.complaints[0];
}

// The leading question mark may be absent, and an empty piece between two ampersands is passed
// over without complaint. A bad piece costs one complaint and doesn't stop the pieces after it:
// "?ritmo=7&pulsador=1" still sets one switch.
TEST(Settings, TheAddressTakesTheSameNames) {
  struct Case {
    const char* query;
    Settings settings;
    size_t complaints;
  } cases[] = {
      {"", {}, 0},
      {"?pulsador=1&ritmo=2", With([](Settings& s) { s.switches = 1; }), 0},
      {"pulsador=2&sostener=0%2C5&rebote=0.4&esc=no&melodias=no", With([](Settings& s) {
         // The value is decoded before it is checked: "0%2C5" becomes "0,5" and so 500 ms.
         s.switches = 2, s.hold_ms = 500, s.debounce_ms = 400, s.esc_kept = true, s.tunes = false;
       }),
       0},
      {"?esc=s%C3%AD&&melodias=s%c3%ad", {}, 0},
      {"?ritmo=7&pulsador=1", With([](Settings& s) { s.switches = 1; }), 1},
      {"?pulsador&ritmo=3", With([](Settings& s) { s.band_ms = 3000; }), 1},
      {"?juego=3&ritmo=%zz", {}, 2},
      {"?ritmo=3+", {}, 1},
  };
  for (const Case& c : cases) {
    SettingsRead read;
    host::ApplyAddressQuery(c.query, read);
    EXPECT_EQ(read.settings, c.settings) << c.query;
    EXPECT_EQ(read.complaints.size(), c.complaints) << c.query;
    for (const std::string& complaint : read.complaints) {
      // The source heads the complaint here too, so a reader can tell a bad link from a bad line
      // in the file.
      EXPECT_TRUE(complaint.starts_with("the address: ")) << complaint;
    }
  }
}

TEST(Settings, OptionsTakeTheSameNamesAndHelp) {
  bool help = false;
  SettingsRead read;
  // After "--ritmo" comes "-h", which is not swallowed as its value: the help flag is set and
  // "--ritmo" is left without one. The bare word "juego" brings a complaint of its own.
  const char* argv[] = {"cuerpo", "--pulsador=2", "--melodias=no", "--ritmo", "-h", "juego"};
  host::ApplyOptions(argv, read, help);
  EXPECT_TRUE(help);
  EXPECT_EQ(read.settings, With([](Settings& s) { s.switches = 2, s.tunes = false; }));
  ASSERT_EQ(read.complaints.size(), 2u);
  EXPECT_TRUE(read.complaints[0].starts_with("\"--ritmo\" is not an option")) << read.complaints[0];
  EXPECT_TRUE(read.complaints[1].starts_with("\"juego\" is not an option")) << read.complaints[1];

  // "--NAME VALUE" as well, as a menu entry often writes it; an option at
  // the end with no value after it is not one.
  SettingsRead spaced;
  // The value is taken from the next argument, so "ca" and "3" are used up and not complained of
  // as stray words.
  const char* spaced_argv[] = {"cuerpo", "--lengua", "ca", "--ritmo", "3", "--esc"};
  host::ApplyOptions(spaced_argv, spaced, help);
  EXPECT_EQ(spaced.settings,
            With([](Settings& s) { s.language = host::Language::kCatalan, s.band_ms = 3000; }));
  ASSERT_EQ(spaced.complaints.size(), 1u);
  EXPECT_TRUE(spaced.complaints[0].starts_with("\"--esc\" is not an option"))
      << spaced.complaints[0];

  SettingsRead bad;
  // Both of these have the form of an option, so the complaint comes from the setting's own check,
  // headed by the option as the source. A wrong form gets "is not an option" instead.
  const char* bad_argv[] = {"cuerpo", "--ritmo=0.5", "--pulsadr=1"};
  host::ApplyOptions(bad_argv, bad, help);
  EXPECT_EQ(bad.settings, Settings{});
  ASSERT_EQ(bad.complaints.size(), 2u);
  EXPECT_TRUE(bad.complaints[0].starts_with("--ritmo: ritmo=\"0.5\" is not 1 to 5"))
      << bad.complaints[0];
  EXPECT_TRUE(bad.complaints[1].starts_with("--pulsadr: \"pulsadr\" is not a setting"))
      << bad.complaints[1];

  const std::string text = host::SettingsHelp();
  // The help is held to the table, so a row that the help leaves out fails here under its name.
  for (const host::SettingRow& row : host::SettingRows()) {
    EXPECT_NE(text.find("--" + std::string(row.name) + "=VALUE"), std::string::npos) << row.name;
  }
  // This is the default of ritmo, 2000 ms, shown in the seconds a user would type.
  EXPECT_NE(text.find("(default 2)"), std::string::npos) << text;
}

TEST(Settings, TheFileLivesInTheUsersConfigurationFolder) {
  // An absolute XDG_CONFIG_HOME wins over HOME. Null and empty both count as unset for either of
  // them.
  EXPECT_EQ(host::SettingsFilePath("/x/conf", "/home/ana"), "/x/conf/cuerpo/ajustes");
  EXPECT_EQ(host::SettingsFilePath(nullptr, "/home/ana"), "/home/ana/.config/cuerpo/ajustes");
  EXPECT_EQ(host::SettingsFilePath("", "/home/ana"), "/home/ana/.config/cuerpo/ajustes");
  // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
  EXPECT_EQ(host::SettingsFilePath("conf", "/home/ana"), "/home/ana/.config/cuerpo/ajustes");
  // With no folder to go by there is no path, and ReadDesktopSettings takes that same empty
  // optional as having no file to read.
  EXPECT_EQ(host::SettingsFilePath(nullptr, nullptr), std::nullopt);
  EXPECT_EQ(host::SettingsFilePath(nullptr, ""), std::nullopt);
}

// Gives a test a real folder on disk, made before it runs and removed with its contents
// afterwards.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name keep runs at the same time, and tests within one run,
    // out of each other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("cuerpo_settings_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Write(const std::string& text) {
    const auto path = folder_ / "ajustes";
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before the path is returned. Opening it also empties the file, so a second Write replaces
    // the first.
    std::ofstream(path) << text;
    return path.string();
  }
  std::filesystem::path folder_;
};

TEST_F(SettingsFile, OptionsOverTheFileAndAMissingFileIsNoComplaint) {
  bool help = false;
  const std::string path = Write("pulsador=1\nritmo=4\nmelodias=no\n");
  const char* argv[] = {"cuerpo", "--ritmo=1.5"};
  // The file is applied first and the options over it: ritmo goes from 4 to 1.5, while pulsador
  // and melodias keep what the file said.
  const SettingsRead read = host::ReadDesktopSettings(path, argv, help);
  EXPECT_EQ(read.settings,
            With([](Settings& s) { s.switches = 1, s.band_ms = 1500, s.tunes = false; }));
  EXPECT_TRUE(read.complaints.empty());

  // Neither the file nor its folder exists. The options must still be applied, so 1500 is expected
  // and not the default.
  const SettingsRead missing =
      host::ReadDesktopSettings((folder_ / "none" / "ajustes").string(), argv, help);
  EXPECT_EQ(missing.settings, With([](Settings& s) { s.band_ms = 1500; }));
  EXPECT_TRUE(missing.complaints.empty());

  // An empty file opens but gives no text, and that must not be mistaken for a failed read.
  const SettingsRead empty = host::ReadDesktopSettings(Write(""), argv, help);
  EXPECT_TRUE(empty.complaints.empty());
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsSaidOnce) {
  bool help = false;
  const char* argv[] = {"cuerpo"};
  // A folder stands where the file should be: the path exists, so it isn't the quiet case of a
  // missing file, yet no text can be read from it, whichever user runs the test.
  std::filesystem::create_directories(folder_ / "folder");
  const SettingsRead read = host::ReadDesktopSettings((folder_ / "folder").string(), argv, help);
  EXPECT_EQ(read.settings, Settings{});
  ASSERT_EQ(read.complaints.size(), 1u);
  EXPECT_NE(read.complaints[0].find("cannot be read"), std::string::npos) << read.complaints[0];
}

}  // namespace
