// Where the desktop looks for voice packs, and in which order.
#include "host/common/voice_pack_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

// The order is part of the result, as the lists are compared whole. A place that isn't known is
// left out and not kept as an empty path, so with nothing known the list is empty.
TEST(VoicePackSearch, TheUsersFolderThenTheOptionsThenTheInstalledTree) {
  struct Case {
    const char* what;
    const char* xdg_data_home;
    const char* home;
    const char* option;
    const char* base;
    Paths paths;
  } cases[] = {
      {"every place",
       "/x/data",
       "/home/ana",
       "/media/usb/clase",
       "/usr/bin/",
       {"/x/data/cuerpo/voz.zip", "/media/usb/clase/voz.zip", "/usr/bin/../share/cuerpo/voz.zip"}},
      {"no XDG_DATA_HOME: under HOME",
       nullptr,
       "/home/ana",
       "",
       "/usr/bin/",
       {"/home/ana/.local/share/cuerpo/voz.zip", "/usr/bin/../share/cuerpo/voz.zip"}},
      {"a relative XDG_DATA_HOME is not one",
       "data",
       "/home/ana/",
       "",
       "",
       {"/home/ana/.local/share/cuerpo/voz.zip"}},
      {"the option's folder with its slash",
       "/x/",
       nullptr,
       "clase/",
       "/opt/cuerpo/bin",
       {"/x/cuerpo/voz.zip", "clase/voz.zip", "/opt/cuerpo/bin/../share/cuerpo/voz.zip"}},
      {"nowhere known", nullptr, nullptr, "", "", {}},
  };
  for (const Case& c : cases) {
    // These are paths put together as text: a slash is added where a folder lacks one and not
    // doubled where it has one, and the ".." stays as written.
    EXPECT_EQ(host::RecordedPackPaths(c.xdg_data_home, c.home, c.option, c.base), c.paths)
        << c.what;
  }
}

TEST(VoicePackSearch, TheGamesOwnVoiceIsWhereThePicturesAre) {
  // The folders keep the order they are given in, and both forms are joined rightly, with a
  // closing slash and without.
  EXPECT_EQ(host::OwnVoicePackPaths({"/usr/bin/../share/cuerpo/", "/b/pictures"}),
            (Paths{"/usr/bin/../share/cuerpo/voz-propia-es.zip", "/b/pictures/voz-propia-es.zip"}));
  // The folder comes back with its closing slash, ready for a file name to be added.
  EXPECT_EQ(host::UserDataFolder(nullptr, "/home/ana"), "/home/ana/.local/share/cuerpo/");
}

}  // namespace
