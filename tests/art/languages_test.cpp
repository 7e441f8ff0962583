// Each language's pictures with words, checked as the Spanish ones are: the
// same sizes (the bars that wipe them and the palette's bands stay right),
// the words inside their bands and their pictures, as large as the Spanish
// word or as large as their room allows, and nothing else of the picture
// changed.
#include "host/common/languages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/font.h"
#include "art/picture_set.h"
#include "play/palette.h"
#include "tests/art/generated_pictures.h"

namespace {

using art::Image;
using art::PictureWords;
using art_test::GeneratedPicture;

std::vector<const PictureWords*> OtherLanguages() {
  std::vector<const PictureWords*> others;
  for (const PictureWords& words : art::PictureLanguages()) {
    if (words.code != "es") others.push_back(&words);
  }
  return others;
}

std::string FileOf(const PictureWords& words, std::string_view name) {
  return std::string(words.code) + "/" + std::string(name);
}

// The pictures' languages are the hosts' languages, Spanish first.
TEST(Languages, ThePicturesSpeakTheHostsLanguages) {
  std::vector<std::string> art_codes, host_codes;
  for (const PictureWords& words : art::PictureLanguages()) art_codes.emplace_back(words.code);
  for (host::Language language : host::kLanguages) {
    host_codes.emplace_back(host::LanguageCode(language));
  }
  EXPECT_EQ(art_codes, host_codes);
  EXPECT_EQ(art::SpanishWords().code, "es");
  // The Spanish words are the game's own band words.
  for (const ::PaletteBand& band : paletteBands) {
    EXPECT_EQ(art::SpanishWords().Part(band.part), band.word);
  }
}

TEST(Languages, EachLanguageHasItsPicturesWithWordsAsLargeAsTheSpanishOnes) {
  for (const PictureWords* words : OtherLanguages()) {
    for (std::string_view name : art::kWordPictures) {
      const Image& own = GeneratedPicture(FileOf(*words, name));
      const Image& spanish = GeneratedPicture(std::string(name));
      EXPECT_EQ(own.width, spanish.width) << FileOf(*words, name);
      EXPECT_EQ(own.height, spanish.height) << FileOf(*words, name);
      EXPECT_NE(own.pixels, spanish.pixels) << FileOf(*words, name) << " shows other words";
    }
  }
}

// Every word of the palette lies inside its band and the room the band
// gives it (clear of the digit and of the drawing), as high as the Spanish
// word of its band or, where it cannot be, as wide as its room.
TEST(Languages, PaletteWordsFitTheirBandsAsLargeAsTheyMay) {
  std::vector<art::PaletteWord> spanish;
  art::DrawPalettePicture(art::SpanishWords(), &spanish);
  ASSERT_EQ(spanish.size(), 6u);
  for (const PictureWords& words : art::PictureLanguages()) {
    std::vector<art::PaletteWord> placed;
    art::DrawPalettePicture(words, &placed);
    ASSERT_EQ(placed.size(), spanish.size());
    for (size_t i = 0; i < placed.size(); ++i) {
      const art::PaletteWord& word = placed[i];
      const ::PaletteBand& band = BandOf(word.part);
      const std::string what = std::string(words.code) + " " + std::string(word.text);
      EXPECT_EQ(word.part, spanish[i].part);
      EXPECT_EQ(word.text, words.Part(word.part));
      const art::Box& ink = word.ink;
      EXPECT_GE(ink.left, word.room.left - 0.01) << what;
      EXPECT_LE(ink.right, word.room.right + 0.01) << what;
      EXPECT_GE(ink.top, word.room.top - 0.01) << what;
      EXPECT_LE(ink.bottom, word.room.bottom + 0.01) << what;
      EXPECT_GE(word.room.top, band.top) << what;
      EXPECT_LE(word.room.bottom, band.bottom + 1.0) << what;
      EXPECT_GE(word.room.left, 4) << what;  // clear of the frame
      EXPECT_LE(word.room.right, art::kPaletteWidth - 3) << what;
      const double height = ink.bottom - ink.top;
      const double spanish_height = spanish[i].ink.bottom - spanish[i].ink.top;
      const bool as_high = height >= spanish_height - 0.01;
      const bool fills_width = ink.right - ink.left >= word.room.right - word.room.left - 0.01;
      const bool fills_height = height >= word.room.bottom - word.room.top - 0.01;
      EXPECT_TRUE(as_high || fills_width || fills_height)
          << what << ": " << height << " high, the Spanish word " << spanish_height;
    }
  }
}

// The palette's bands and separators, its digits and its frame columns are
// where the Spanish palette has them: only what lies inside a band's white
// may differ.
TEST(Languages, PalettesDifferOnlyInsideTheirBands) {
  const Image& spanish = GeneratedPicture("partes.pcx");
  for (const PictureWords* words : OtherLanguages()) {
    const Image& own = GeneratedPicture(FileOf(*words, "partes.pcx"));
    for (int y = 0; y < spanish.height; ++y) {
      const auto band = BandAt(int16_t(y));
      for (int x = 0; x < spanish.width; ++x) {
        const bool inside = band && x >= 4 && x <= art::kPaletteWidth - 3;
        const bool digit = band && y < BandOf(*band).top + 20 && x < 18;
        if (inside && !digit) continue;
        ASSERT_EQ(own.at(x, y), spanish.at(x, y))
            << words->code << " partes.pcx at " << x << "," << y;
      }
    }
  }
}

// The opening picture's words stay in the title's place and in the bubble:
// the doll beside them is the Spanish picture's to the pixel.
TEST(Languages, OpeningWordsStayOffTheDoll) {
  const Image& spanish = GeneratedPicture("muneco1.pcx");
  for (const PictureWords* words : OtherLanguages()) {
    const Image& own = GeneratedPicture(FileOf(*words, "muneco1.pcx"));
    int title_columns = 0;
    for (int y = 0; y < spanish.height; ++y) {
      for (int x = 0; x < spanish.width; ++x) {
        const bool title = x < 296 && y >= 190 && y <= 335;
        const bool bubble = x >= 154 && x <= 322 && y >= 20 && y <= 108;
        if (title || bubble) {
          title_columns += title && own.at(x, y) != spanish.at(x, y);
          continue;
        }
        ASSERT_EQ(own.at(x, y), spanish.at(x, y))
            << words->code << " muneco1.pcx at " << x << "," << y;
      }
    }
    EXPECT_GT(title_columns, 0) << words->code;
  }
}

// The right and wrong answers' words lie inside their pictures, clear of
// the edges: the light blue bars that wipe the pictures wipe the words.
TEST(Languages, FeedbackWordsLieInsideTheirPictures) {
  for (const PictureWords& words : art::PictureLanguages()) {
    for (std::string_view name : {"bien.pcx", "mal.pcx"}) {
      const std::string file = words.code == "es" ? std::string(name) : FileOf(words, name);
      const Image& image = GeneratedPicture(file);
      const uint8_t ground = image.at(0, image.height - 1);
      for (int y = 0; y < image.height; ++y) {
        EXPECT_EQ(image.at(0, y), ground) << file << " row " << y;
        EXPECT_EQ(image.at(image.width - 1, y), ground) << file << " row " << y;
      }
      for (int x = 0; x < image.width; ++x) {
        EXPECT_EQ(image.at(x, image.height - 1), ground) << file << " column " << x;
      }
    }
  }
}

}  // namespace
