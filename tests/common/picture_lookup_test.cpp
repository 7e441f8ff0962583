#include "host/common/picture_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "host/common/picture_folder.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// A place that holds the files of a map, by exact name.
PictureSource MapSource(const std::map<std::string, std::string>& files) {
  return [files](const std::string& name, std::vector<uint8_t>& bytes) {
    const auto it = files.find(name);
    if (it == files.end()) return PictureFind::kAbsent;
    if (it->second == "pipe") return PictureFind::kNotAFile;
    bytes.assign(it->second.begin(), it->second.end());
    return PictureFind::kRead;
  };
}

std::string Found(std::string_view name, const std::vector<std::string>& prefixes,
                  const std::vector<PictureSource>& sources) {
  std::vector<uint8_t> bytes{'x'};
  if (!LookUpPicture(name, prefixes, sources, bytes)) {
    EXPECT_TRUE(bytes.empty());
    return "none";
  }
  return std::string(bytes.begin(), bytes.end());
}

TEST(PictureLookup, ALanguagesFolderInEveryPlaceFirstThenThePlainName) {
  const std::vector<PictureSource> sources{
      MapSource({{"partes.pcx", "own plain"}}),
      MapSource({{"ca/partes.pcx", "stock catalan"},
                 {"partes.pcx", "stock plain"},
                 {"bien.pcx", "stock bien"}}),
  };
  // The language's own picture (with its words) wins over a plain one of
  // an earlier place; without a language, the earlier place wins.
  EXPECT_EQ(Found("partes.pcx", {"ca/"}, sources), "stock catalan");
  EXPECT_EQ(Found("partes.pcx", {}, sources), "own plain");
  EXPECT_EQ(Found("bien.pcx", {"ca"}, sources), "stock bien");
  EXPECT_EQ(Found("mal.pcx", {"ca/"}, sources), "none");
  EXPECT_EQ(Found("", {}, sources), "none");
  EXPECT_EQ(PictureNames("partes.pcx", {"ca", "", "gl/"}),
            (std::vector<std::string>{"ca/partes.pcx", "gl/partes.pcx", "partes.pcx"}));
  EXPECT_EQ(PictureNames("../partes.pcx", {"ca/"}), (std::vector<std::string>{"../partes.pcx"}));
  const std::vector<PictureSource> stock_only{sources[1]};
  EXPECT_EQ(Found("partes.pcx", {"ca/"}, stock_only), "stock catalan");
  // Something that is no file ends the lookup where it is found, as a file
  // that cannot be opened: the stock picture behind it is not shown.
  const std::vector<PictureSource> pipe_first{MapSource({{"bien.pcx", "pipe"}}), sources[1]};
  EXPECT_EQ(Found("bien.pcx", {}, pipe_first), "none");
}

TEST(PictureLookup, NamesMatchWhateverTheirCase) {
  const struct {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"muneco0.pcx", "MUNECO0.PCX", true},
      {"ca/Partes.Pcx", "CA/partes.pcx", true},
      {"muneco0.pcx", "muneco1.pcx", false},
      {"muneco0.pcx", "muneco0.pcx ", false},
      {"@", "`", false},  // only letters fold: 0x40 and 0x60 stay apart
  };
  for (const auto& c : cases) EXPECT_EQ(SameNameAnyCase(c.a, c.b), c.same) << c.a << " " << c.b;
}

class PictureFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("cuerpo-folder-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "CA");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const fs::path& relative, const std::string& text) {
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) {
    std::vector<uint8_t> bytes;
    switch (PictureFolder(dir_.string())(name, bytes)) {
      case PictureFind::kAbsent:
        return "none";
      case PictureFind::kNotAFile:
        return "not a file";
      case PictureFind::kRead:
        break;
    }
    return std::string(bytes.begin(), bytes.end());
  }
  fs::path dir_;
};

TEST_F(PictureFolderTest, ReadsAWholeFileByANameOfAnyCase) {
  Write("MUNECO0.PCX", "capitals");
  Write("CA/Partes.pcx", "catalan");
  Write("bien.pcx", "");
  EXPECT_EQ(Read("muneco0.pcx"), "capitals");
  EXPECT_EQ(Read("ca/partes.pcx"), "catalan");
  EXPECT_EQ(Read("bien.pcx"), "");  // there, with no bytes
  EXPECT_EQ(Read("mal.pcx"), "none");
  EXPECT_EQ(Read("ca/mal.pcx"), "none");
}

TEST_F(PictureFolderTest, AnExactNameWinsOverOneOfOtherCase) {
  Write("SIN0.PCX", "capitals");
  Write("sin0.pcx", "exact");
  EXPECT_EQ(Read("sin0.pcx"), "exact");
}

TEST_F(PictureFolderTest, OnlyARegularFileCounts) {
  fs::create_directories(dir_ / "folder.pcx");
  ASSERT_EQ(mkfifo((dir_ / "pipe.pcx").c_str(), 0600), 0);
  EXPECT_EQ(Read("folder.pcx"), "not a file");
  EXPECT_EQ(Read("pipe.pcx"), "not a file");  // and does not wait for a writer
  EXPECT_EQ(Read("PIPE.PCX"), "not a file");
}

}  // namespace
}  // namespace host
