// The PCX decoder's fuzzing findings, kept as regression tests: a picture
// made to show each fault pixel by pixel, and every input the fuzzer ever
// stopped at replayed through its checks at all of its positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "display/pcx_decoder.h"
#include "host/machine.h"
#include "pcx_fixture.h"
#include "pcx_oracle.h"

namespace {

constexpr uint8_t kUntouched = 0xAA;

// Found by the fuzzer: a picture whose plane lines are longer than the
// screen is wide (here 1000 pixels, 126 bytes a line), drawn with its left
// edge off the screen. The decoder kept only a line's first 80 bytes, but
// the visible columns then start further in: it read the next plane's
// bytes for them, and past its line buffer for the last plane.
TEST(PcxFindings, WideLinesDrawnLeftOfTheScreenShowTheirOwnColumns) {
  auto colour = [](int x, int y) { return (x * 7 + y * 3 + x / 8) % 16; };
  const std::vector<uint8_t> file = PcxFixture::Make(1000, 3, colour).Encode();
  for (int left : {-64, -100, -1, -360, -999}) {
    SCOPED_TRACE(left);
    std::vector<uint8_t> screen(host::kScreenPixels, kUntouched);
    ASSERT_EQ(DrawPcx(file, screen.data(), left, 10), kPictureOk);
    const int visible = std::min(host::kScreenWidth, 1000 + left);
    int wrong = 0;
    for (int y = 0; y < host::kScreenHeight; ++y) {
      for (int x = 0; x < host::kScreenWidth; ++x) {
        const bool inside = y >= 10 && y < 13 && x < visible;
        const int want = inside ? colour(x - left, y - 10) : kUntouched;
        if (screen[y * host::kScreenWidth + x] != want && wrong++ < 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is "
                        << int{screen[y * host::kScreenWidth + x]} << ", want " << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PcxFindings, EveryRecordedFindingPassesTheFuzzersChecksAtEveryPosition) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CUERPO_PCX_FINDINGS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    ++files;
    for (const PcxPosition& at : kPcxTryPositions) {
      EXPECT_EQ(PcxDecodingFault(bytes, at), "")
          << entry.path().filename() << " at " << at.left << "," << at.top;
    }
  }
  EXPECT_GT(files, 0) << "no findings in " << CUERPO_PCX_FINDINGS;
}

}  // namespace
