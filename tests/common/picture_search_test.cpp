/*
 * Checks the order in which a picture is looked for. PictureFolders turns the program's folder and
 * the build's picture folder into a list, and FindPicture tries the bare name, then that list in
 * order.
 */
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
  // Files are added from the last place searched to the first, so each new one must win over those
  // already there.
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
