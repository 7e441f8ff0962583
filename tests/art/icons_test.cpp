// The desktop icons: every size, read back by ImageMagick, the head in the
// middle and clear corners.
#include "art/icons.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

}  // namespace
