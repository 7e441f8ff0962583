/*
 * Runs ShowPicture on real files and checks its result code, the pixels it leaves, the notices it
 * raises and the event it records. Every test gets a fresh folder holding a good picture, a text
 * file, an empty file and a folder with a picture's name, and a machine that takes its pictures
 * from there. StartScreen brings the display to the state in which pictures can be drawn; tests
 * about refusals take those steps by hand and call ShowPicture in between.
 */
#include "display/picture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "display/drawing.h"
#include "pcx_fixture.h"
#include "test_machine.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // Binary mode matters because a PCX file starts with byte 10, the newline: a text stream on
  // Windows would put 13 before it. The stream closes on return, so the file is complete before a
  // picture call reads it.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

class PictureTest : public ::testing::Test {
 protected:
  PictureTest() : dir_(FreshFolder("picture")), machine_(Options(dir_)) {
    // The good picture is 16 x 8 pixels of colour 12, so at (0, 0) it covers x 0 to 15 and y 0 to
    // 7.
    WriteFile(dir_ / "red.pcx", PcxFixture::Make(16, 8, [](int, int) { return 12; }).Encode());
    WriteFile(dir_ / "text.pcx", {'n', 'o', 't', ' ', 'p', 'c', 'x'});
    WriteFile(dir_ / "empty.pcx", {});
    std::filesystem::create_directory(dir_ / "folder.pcx");
  }
  static host::ScriptMachine::Options Options(const std::filesystem::path& dir) {
    host::ScriptMachine::Options o;
    o.picture_dir = dir.string();
    return o;
  }
  ~PictureTest() override { std::filesystem::remove_all(dir_); }
  // An ASSERT that fails here leaves only this helper; the calling test still runs on.
  void StartScreen() {
    StartGraphics();
    ASSERT_EQ(SelectDisplayType(7), 0);
    ASSERT_EQ(SetDisplayMode(1), 0);
  }

  // Must stay declared before machine_: members are built in this order, and the machine's options
  // are made from this path.
  std::filesystem::path dir_;
  TestMachine machine_;
};

TEST_F(PictureTest, ResultsFollowTheToolkitsOrderOfChecks) {
  // Nothing selected yet: a missing file is still -1 (opening comes first),
  // a text file -5, a real picture -6.
  EXPECT_EQ(ShowPicture("missing.pcx", 0, 0), kPictureCannotOpen);
  EXPECT_EQ(ShowPicture("text.pcx", 0, 0), kPictureNotPcx);
  EXPECT_EQ(ShowPicture("red.pcx", 0, 0), kPictureNoDisplayType);
  // A display type but the screen still in text mode: -7.
  EXPECT_EQ(SelectDisplayType(7), 0);
  EXPECT_EQ(ShowPicture("red.pcx", 0, 0), kPictureWrongMode);
  // Another display type than the 640x480 one cannot be shown here.
  StartGraphics();
  // Selecting type 3 succeeds; the refusal comes only when a picture is shown.
  EXPECT_EQ(SelectDisplayType(3), 0);
  EXPECT_EQ(ShowPicture("red.pcx", 0, 0), kPictureWrongMode);
  EXPECT_EQ(SelectDisplayType(7), 0);
  EXPECT_EQ(ShowPicture("red.pcx", 0, 0), kPictureOk);
  EXPECT_EQ(ShowPicture("empty.pcx", 0, 0), kPictureReadError);
  // Only a regular file is opened: a folder is refused like a missing file.
  EXPECT_EQ(ShowPicture("folder.pcx", 0, 0), kPictureCannotOpen);
  // Row 7 is the picture's last, and it must survive the two failed calls made since it was drawn.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(machine_->PixelAt(x, 7), 12);
}

TEST_F(PictureTest, ANameIsFoundWhateverTheCaseOfItsLetters) {
  // As DOS wrote them, and as a teacher's copy may keep them.
  WriteFile(dir_ / "MUNECO0.PCX", PcxFixture::Make(16, 8, [](int, int) { return 10; }).Encode());
  // A colour other than the first picture's, so the second check cannot pass on pixels left from
  // the first.
  WriteFile(dir_ / "Bien.Pcx", PcxFixture::Make(16, 8, [](int, int) { return 11; }).Encode());
  StartScreen();
  EXPECT_EQ(ShowPicture("muneco0.pcx", 0, 0), kPictureOk);
  EXPECT_EQ(machine_->PixelAt(3, 3), 10);
  EXPECT_EQ(ShowPicture("bien.pcx", 0, 0), kPictureOk);
  EXPECT_EQ(machine_->PixelAt(3, 3), 11);
  EXPECT_TRUE(machine_->Notices().empty());
}

TEST_F(PictureTest, EachRefusedPictureIsToldOncePerRunAndTheGameGoesOn) {
  std::vector<uint8_t> cut = PcxFixture::Make(16, 300, [](int, int) { return 9; }).Encode();
  cut.resize(cut.size() / 2);
  WriteFile(dir_ / "cut.pcx", cut);
  StartScreen();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ShowPicture("text.pcx", 0, 0), kPictureNotPcx);
    EXPECT_EQ(ShowPicture("empty.pcx", 0, 0), kPictureReadError);
    EXPECT_EQ(ShowPicture("cut.pcx", 0, 0), kPictureReadError);
    EXPECT_EQ(ShowPicture("red.pcx", 0, 0), kPictureOk);
    EXPECT_EQ(ShowPicture("missing.pcx", 0, 0), kPictureCannotOpen);
  }
  // Ten calls leave three notices, in the order of first refusal: repeats add none, and neither
  // does the missing file.
  ASSERT_EQ(machine_->Notices().size(), 3u);
  EXPECT_EQ(machine_->Notices()[0], "text.pcx: not a PCX picture");
  EXPECT_EQ(machine_->Notices()[1], "empty.pcx: an empty file");
  EXPECT_EQ(machine_->Notices()[2].rfind("cut.pcx: cut short after row ", 0), 0u)
      << machine_->Notices()[2];
  // A new run tells them again.
  ResetGameState();
  StartScreen();
  EXPECT_EQ(ShowPicture("text.pcx", 0, 0), kPictureNotPcx);
  // Three from before the reset plus one: the reset forgets what was told but keeps the list.
  EXPECT_EQ(machine_->Notices().size(), 4u);
}

TEST_F(PictureTest, DisplayTypeAndModeResults) {
  EXPECT_EQ(SelectDisplayType(-1), kPictureNoDisplayType);
  EXPECT_EQ(SelectDisplayType(22), kPictureNoDisplayType);
  // 21 is the highest type accepted, as 22 is refused just above.
  EXPECT_EQ(SelectDisplayType(21), kPictureOk);
  EXPECT_EQ(SelectDisplayType(7), kPictureOk);
  EXPECT_EQ(SetDisplayMode(2), kPictureWrongMode);
  StartGraphics();
  EXPECT_EQ(SetDisplayMode(1), kPictureOk);
  EXPECT_EQ(videoMode, VideoMode::kVga12h);
}

TEST_F(PictureTest, LeftEdgeIsRoundedDownToAMultipleOfEight) {
  StartScreen();
  FillBar(0, 0, 639, 479);  // white, the default fill
  struct Case {
    int16_t x;
    int left;
  } cases[] = {{140, 136}, {145, 144}, {0, 0}, {7, 0}, {8, 8}};
  for (const Case& c : cases) {
    // Repainted for each case: the picture at 136 reaches x 151, so without this the next case
    // would find 12 at 143, where it expects 15.
    SetSolidFill(15);
    FillBar(0, 0, 639, 479);
    ASSERT_EQ(ShowPicture("red.pcx", c.x, 100), kPictureOk);
    EXPECT_EQ(machine_->PixelAt(c.left, 100), 12) << c.x;
    EXPECT_EQ(machine_->PixelAt(c.left + 15, 107), 12) << c.x;
    // At left 0 there is no pixel further left to look at.
    if (c.left > 0) {
      EXPECT_EQ(machine_->PixelAt(c.left - 1, 100), 15) << c.x;
    }
    EXPECT_EQ(machine_->PixelAt(c.left + 16, 100), 15) << c.x;
  }
}

TEST_F(PictureTest, AFailedPictureLeavesTheScreenAsItWas) {
  StartScreen();
  SetSolidFill(9);
  FillBar(0, 0, 639, 479);
  for (const char* name : {"missing.pcx", "text.pcx", "empty.pcx", "folder.pcx"}) {
    ShowPicture(name, 0, 0);
  }
  // The steps are small enough to hit a 16 x 8 picture at the corner: x 0, 5, 10, 15 on rows 0 and
  // 7.
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 5) ASSERT_EQ(machine_->PixelAt(x, y), 9);
}

TEST_F(PictureTest, EveryPictureIsRecordedWithPositionAndResult) {
  StartScreen();
  ShowPicture("red.pcx", 145, 365);
  ShowPicture("missing.pcx", 140, 360);
  std::vector<host::DrawRecord> pictures;
  for (const auto& e : machine_->Events()) {
    if (e.kind == host::ScriptMachine::Event::Kind::kDraw &&
        e.draw.kind == host::DrawRecord::Kind::kPicture) {
      pictures.push_back(e.draw);
    }
  }
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].name, "red.pcx");
  // The record keeps the x that was asked for, 145, not the 144 where drawing starts.
  EXPECT_EQ(pictures[0].x1, 145);
  EXPECT_EQ(pictures[0].y1, 365);
  EXPECT_EQ(pictures[0].result, 0);
  EXPECT_EQ(pictures[1].name, "missing.pcx");
  EXPECT_EQ(pictures[1].result, -1);
}

}  // namespace
