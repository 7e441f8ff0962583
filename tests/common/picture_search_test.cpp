#include "host/common/picture_search.h"

#include <gtest/gtest.h>

#include <set>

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
