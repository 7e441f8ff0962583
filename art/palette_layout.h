// Where the palette picture puts each band's picture and word, in each
// language: a word as large as the Spanish one where it fits its room, the
// largest that fits otherwise.
#pragma once

#include <string_view>
#include <vector>

#include "art/font.h"
#include "art/words.h"

namespace art {

struct WordPlace {
  std::string_view text;
  Lettering lettering;
  double centre_x;
  double baseline;  // of the letters without descenders
  Box room;         // where the word may lie
};

struct PaletteBandLayout {
  BodyPart part;
  WordPlace word;
  Box picture;  // the box the part's drawing is fitted into
};

// The six bands in the order of their rows.
std::vector<PaletteBandLayout> PaletteLayout(const PictureWords& words);

}  // namespace art
