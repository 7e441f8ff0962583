// The desktop icons: every size, read back by ImageMagick, the head in the
// middle and clear corners.
#include "art/icons.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "tests/art/generated_pictures.h"

namespace {

TEST(Icons, EverySizeReadsBackWithAHeadOnAClearGround) {
  for (int size : art::kIconSizes) {
    SCOPED_TRACE(size);
    const art::RgbaImage icon = art::DrawIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    auto alpha = [&](int x, int y) { return icon.rgba[(size_t(y) * size + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(size - 1, size - 1), 0);
    EXPECT_EQ(alpha(size / 2, size / 2), 255);
    // Mostly the yellow of the face in the middle.
    const uint8_t* mid = &icon.rgba[(size_t(size / 2) * size + size / 2) * 4];
    EXPECT_GT(mid[0], 200);
    EXPECT_GT(mid[1], 200);

    char path[] = "/tmp/cuerpo_icon_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_NE(fd, -1);
    close(fd);
    const std::vector<uint8_t> png = art::EncodePng(icon);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), png.size());
    const std::vector<uint8_t> read =
        art_test::ReadWithImageMagick(std::string("png:") + path, "rgba");
    std::remove(path);
    // ImageMagick reports the colour of a fully clear pixel as it likes.
    ASSERT_EQ(read.size(), icon.rgba.size());
    for (size_t i = 0; i < read.size(); i += 4) {
      if (icon.rgba[i + 3] == 0) continue;
      ASSERT_TRUE(std::equal(read.begin() + i, read.begin() + i + 4, icon.rgba.begin() + i))
          << i / 4;
    }
  }
}

// The smallest icons are drawn pixel by pixel: every pixel fully clear or
// one of the 16 colours, and the face has its eyes (black) with glints.
TEST(Icons, SmallestSizesAreCrispFacesWithEyes) {
  for (int size : {16, 24}) {
    SCOPED_TRACE(size);
    const art::RgbaImage icon = art::DrawIcon(size);
    int black_in_face = 0, white = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const uint8_t* px = &icon.rgba[(size_t(y) * size + x) * 4];
        ASSERT_TRUE(px[3] == 0 || px[3] == 255) << x << "," << y;
        if (px[3] == 0) continue;
        const art::Rgb rgb{px[0], px[1], px[2]};
        ASSERT_NE(std::find(art::kStandardPalette.begin(), art::kStandardPalette.end(), rgb),
                  art::kStandardPalette.end())
            << x << "," << y;
        const bool inner = x > size / 8 && x < size - 1 - size / 8;
        if (rgb == art::kStandardPalette[art::kWhite]) ++white;
        if (inner && y > size / 3 && y < size * 2 / 3 && rgb == art::kStandardPalette[art::kBlack])
          ++black_in_face;
      }
    }
    EXPECT_GE(black_in_face, 6) << "two eyes";
    EXPECT_EQ(white, 2) << "a glint in each eye";
  }
}

}  // namespace
