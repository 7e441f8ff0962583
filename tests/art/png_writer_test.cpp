// The PNG writer of the icons: small, and a reader nobody here wrote
// reading back every pixel it wrote, through every row filter.
#include "art/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "art/icons.h"
#include "tests/art/generated_pictures.h"

namespace {

// The icons are flat colours with smooth edges: deflated, the web page's
// largest icon is a few kilobytes, where its pixels are a megabyte (as
// stored blocks once wrote it).
TEST(PngWriter, FlatColoursAreDeflatedSmall) {
  const art::RgbaImage icon = art::DrawIcon(512);
  const std::vector<uint8_t> png = art::EncodePng(icon);
  EXPECT_LT(png.size(), 20u * 1024) << "of " << icon.rgba.size() << " bytes of pixels";
}

art::RgbaImage Noise(int w, int h) {
  art::RgbaImage image{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = uint8_t(i * 37 + i / 5);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] |= 1;  // no fully clear pixel
  return image;
}

art::RgbaImage Gradients(int w, int h) {
  art::RgbaImage image{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.rgba.insert(image.rgba.end(),
                        {uint8_t(x * 3), uint8_t(y * 5), uint8_t(x * y), uint8_t(255 - x)});
    }
  }
  return image;
}

TEST(PngWriter, ImageMagickReadsBackEveryPixel) {
  // Noise, which no row filter predicts, and smooth gradients, which each does.
  for (const art::RgbaImage& image : {Noise(3, 2), Noise(200, 100), Gradients(70, 40)}) {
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
    EXPECT_EQ(read, image.rgba) << image.width << "x" << image.height;
  }
}

}  // namespace
