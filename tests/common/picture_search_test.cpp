#include "host/common/picture_search.h"

#include <gtest/gtest.h>

#include <set>

namespace host {
namespace {

TEST(PictureSearch, LooksInTheCurrentDirectoryThenInstalledThenBuilt) {
  auto folders = PictureFolders("/src/build/", "/src/build/pictures");
  ASSERT_EQ(folders,
            (std::vector<std::string>{"/src/build/../share/cuerpo/", "/src/build/pictures/"}));
  std::set<std::string> files;
  auto exists = [&files](const std::string& path) { return files.count(path) > 0; };

  // None anywhere: the name as it is, so that opening it fails as usual.
  EXPECT_EQ(FindPicture("bien.pcx", folders, exists), "bien.pcx");
  files.insert("/src/build/pictures/bien.pcx");
  EXPECT_EQ(FindPicture("bien.pcx", folders, exists), "/src/build/pictures/bien.pcx");
  files.insert("/src/build/../share/cuerpo/bien.pcx");
  EXPECT_EQ(FindPicture("bien.pcx", folders, exists), "/src/build/../share/cuerpo/bien.pcx");
  files.insert("bien.pcx");
  EXPECT_EQ(FindPicture("bien.pcx", folders, exists), "bien.pcx");
}

// Another language's own picture, wherever it is, before a Spanish one;
// Spanish itself never looks into a language's folder.
TEST(PictureSearch, TheLanguagesOwnPictureComesFirst) {
  const std::vector<std::string> folders = {"/usr/share/cuerpo/"};
  std::set<std::string> files = {"partes.pcx",
                                 "/usr/share/cuerpo/partes.pcx",
                                 "/usr/share/cuerpo/sincabe.pcx",
                                 "/usr/share/cuerpo/ca/partes.pcx",
                                 "/usr/share/cuerpo/eu/partes.pcx",
                                 "gl/partes.pcx"};
  auto exists = [&files](const std::string& path) { return files.count(path) > 0; };
  struct Case {
    std::string name;
    Language language;
    std::string found;
  } cases[] = {
      {"partes.pcx", Language::kSpanish, "partes.pcx"},
      {"partes.pcx", Language::kCatalan, "/usr/share/cuerpo/ca/partes.pcx"},
      {"partes.pcx", Language::kBasque, "/usr/share/cuerpo/eu/partes.pcx"},
      {"partes.pcx", Language::kGalician, "gl/partes.pcx"},
      // Without its own, a language shows the Spanish picture (the doll's
      // pictures hold no words).
      {"partes.pcx", Language::kEnglish, "partes.pcx"},
      {"sincabe.pcx", Language::kCatalan, "/usr/share/cuerpo/sincabe.pcx"},
      {"../partes.pcx", Language::kCatalan, "../partes.pcx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindPicture(c.name, folders, exists, c.language), c.found)
        << c.name << " in " << LanguageCode(c.language);
  }
}

TEST(PictureSearch, AnInstalledCopyNeverReadsTheBuildTree) {
  EXPECT_EQ(PictureFolders("/opt/cuerpo/bin/", "/src/build/pictures"),
            (std::vector<std::string>{"/opt/cuerpo/bin/../share/cuerpo/"}));
  EXPECT_EQ(PictureFolders("/src/build/sub/", "/src/build/pictures").size(), 1u);
}

TEST(PictureSearch, UnknownFoldersAreLeftOut) {
  EXPECT_TRUE(PictureFolders("", "").empty());
  EXPECT_EQ(PictureFolders("/usr/bin", ""),
            (std::vector<std::string>{"/usr/bin/../share/cuerpo/"}));
}

}  // namespace
}  // namespace host
