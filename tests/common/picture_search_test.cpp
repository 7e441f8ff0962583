#include "host/common/picture_search.h"

#include <gtest/gtest.h>

#include <set>

#include "host/common/languages.h"
#include "host/common/picture_lookup.h"

namespace host {
namespace {

TEST(PictureSearch, LooksInTheCurrentDirectoryThenInstalledThenBuilt) {
  auto folders = PictureFolders("/src/build/", "/src/build/pictures");
  ASSERT_EQ(folders,
            (std::vector<std::string>{"/src/build/../share/cuerpo/", "/src/build/pictures/"}));
  // Each folder a source, after the current directory's, as the desktop
  // host makes them; a source here answers with the folder it stands for.
  std::set<std::string> files;
  std::vector<PictureSource> sources;
  std::vector<std::string> places{""};
  places.insert(places.end(), folders.begin(), folders.end());
  for (const std::string& folder : places) {
    sources.push_back([&files, folder](const std::string& name, std::vector<uint8_t>& bytes) {
      if (files.count(folder + name) == 0) return PictureFind::kAbsent;
      bytes.assign(folder.begin(), folder.end());
      return PictureFind::kRead;
    });
  }
  auto found = [&]() -> std::string {
    std::vector<uint8_t> bytes;
    if (!LookUpPicture("bien.pcx", {}, sources, bytes)) return "none";
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(found(), "none");
  files.insert("/src/build/pictures/bien.pcx");
  EXPECT_EQ(found(), "/src/build/pictures/");
  files.insert("/src/build/../share/cuerpo/bien.pcx");
  EXPECT_EQ(found(), "/src/build/../share/cuerpo/");
  files.insert("bien.pcx");
  EXPECT_EQ(found(), "");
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
  // The current directory and the folder, each answering with the path it
  // holds the picture under, as the desktop host makes them.
  std::vector<PictureSource> sources;
  for (const std::string& folder : {std::string(), folders[0]}) {
    sources.push_back([&files, folder](const std::string& name, std::vector<uint8_t>& bytes) {
      if (files.count(folder + name) == 0) return PictureFind::kAbsent;
      const std::string path = folder + name;
      bytes.assign(path.begin(), path.end());
      return PictureFind::kRead;
    });
  }
  auto find = [&](const std::string& name, Language language) -> std::string {
    std::vector<std::string> prefixes;
    if (language != Language::kSpanish) prefixes.push_back(PictureSubfolder(language));
    std::vector<uint8_t> bytes;
    if (!LookUpPicture(name, prefixes, sources, bytes)) return name;  // as it was asked for
    return std::string(bytes.begin(), bytes.end());
  };
  files.insert("../partes.pcx");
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
    EXPECT_EQ(find(c.name, c.language), c.found) << c.name << " in " << LanguageCode(c.language);
  }
}

TEST(PictureSearch, AnInstalledCopyNeverReadsTheBuildTree) {
  EXPECT_EQ(PictureFolders("/opt/cuerpo/bin/", "/src/build/pictures"),
            (std::vector<std::string>{"/opt/cuerpo/bin/../share/cuerpo/"}));
  // Lying somewhere under the build folder is not enough: only the folder directly holding the
  // pictures adds them.
  EXPECT_EQ(PictureFolders("/src/build/sub/", "/src/build/pictures").size(), 1u);
}

TEST(PictureSearch, UnknownFoldersAreLeftOut) {
  EXPECT_TRUE(PictureFolders("", "").empty());
  // The missing slash is put in before the relative part.
  EXPECT_EQ(PictureFolders("/usr/bin", ""),
            (std::vector<std::string>{"/usr/bin/../share/cuerpo/"}));
}

}  // namespace
}  // namespace host
