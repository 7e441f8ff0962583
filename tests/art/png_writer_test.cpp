// The PNG writer of the desktop icons: its checksums, its stored deflate
// blocks, and a reader nobody here wrote reading back what it wrote.
#include "art/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "tests/art/generated_pictures.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(PngWriter, ChecksumsMatchTheirPublishedValues) {
  EXPECT_EQ(art::Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(art::Crc32(Bytes("")), 0u);
  EXPECT_EQ(art::Adler32(Bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(art::Adler32(Bytes("")), 1u);
  // Long enough for both sums to wrap their modulus many times.
  EXPECT_EQ(art::Adler32(std::vector<uint8_t>(100000, 0xFF)), 0x149A302Cu);
}

TEST(PngWriter, StoredBlocksHoldAtMost65535Bytes) {
  std::vector<uint8_t> data(70000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
  const std::vector<uint8_t> z = art::StoredZlib(data);
  ASSERT_EQ(z.size(), 2 + 5 + 65535 + 5 + 4465 + 4);
  EXPECT_EQ(z[0], 0x78);
  EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // the zlib header's check bits
  EXPECT_EQ(std::vector<uint8_t>(z.begin() + 2, z.begin() + 7),
            (std::vector<uint8_t>{0x00, 0xFF, 0xFF, 0x00, 0x00}));
  const size_t second = 7 + 65535;
  EXPECT_EQ(std::vector<uint8_t>(z.begin() + second, z.begin() + second + 5),
            (std::vector<uint8_t>{0x01, 0x71, 0x11, 0x8E, 0xEE}));
  EXPECT_TRUE(std::equal(data.begin() + 65535, data.end(), z.begin() + second + 5));

  const std::vector<uint8_t> empty = art::StoredZlib({});
  EXPECT_EQ(empty, (std::vector<uint8_t>{0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0, 0, 0, 1}));
}

TEST(PngWriter, ImageMagickReadsBackEveryPixel) {
  for (const auto& [w, h] : {std::pair{3, 2}, {200, 100}}) {  // 200x100 needs two blocks
    art::RgbaImage image{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = uint8_t(i * 37 + i / 5);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] |= 1;  // no fully clear pixel
    char path[] = "/tmp/cuerpo_png_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_NE(fd, -1);
    close(fd);
    const std::vector<uint8_t> png = art::EncodePng(image);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), png.size());
    const std::vector<uint8_t> read =
        art_test::ReadWithImageMagick(std::string("png:") + path, "rgba");
    std::remove(path);
    EXPECT_EQ(read, image.rgba) << w << "x" << h;
  }
}

}  // namespace
