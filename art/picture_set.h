// The 43 pictures of the game, by file name, and how the doll pictures
// among them are cut from the doll.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art/doll.h"
#include "art/doll_painter.h"
#include "art/font.h"
#include "art/image.h"
#include "art/words.h"

namespace art {

// One of the four horizontal strips that the growing doll is drawn from,
// each picture of it full-width, drawn at x = 0 and row `top`.
struct Strip {
  std::string_view prefix;  // the whole name for the head and feet strips
  int top;
  int height;
  std::vector<BodyPart> digits;  // the parts the name's digits stand for, in order
  PartSet parts;                 // the parts that show in the strip's rows
};
const Strip& HeadStrip();   // "cabe0.pcx", rows 0..132
const Strip& UpperStrip();  // "tbmpTBMP.pcx", rows 133..275
const Strip& LowerStrip();  // "ptmPTM.pcx", rows 276..406
const Strip& FeetStrip();   // "pies0.pcx", rows 407..479
const std::vector<const Strip*>& AllStrips();

// The name of the strip's picture for these placed parts ("tbmp1010.pcx").
std::string StripPictureName(const Strip& strip, PartSet placed);

// A strip picture the game draws, and the parts it shows in colour.
struct StripPicture {
  std::string name;
  const Strip* strip;
  PartSet shown;
};
// The 23 strip pictures: the head, 15 upper, 6 lower (never all digits "0"
// nor the trunk's alone) and the feet.
const std::vector<StripPicture>& StripPictures();

// The fourteen pictures of the first game: the doll without one part or side.
struct MissingPicture {
  std::string name;
  BodyPart part;
  Side side;  // kWhole: both sides are missing
};
const std::vector<MissingPicture>& MissingPictures();

inline constexpr int kPaletteWidth = 136;

// The full-screen doll with exactly these parts in colour over the silhouette.
const Image& DollWith(PartSet placed);
// The full-screen doll with exactly these pieces in colour, and the map of
// which piece drew each pixel (0 for background, else 1 + piece index).
const DollScreen& DollWithPieces(PieceSet placed);
const std::vector<Piece>& StandingDoll();

// All 43 file names, lower case, "muneco0.pcx" first.
std::vector<std::string> PictureNames();

// Draws the picture of that name with the words of `words` (only the
// pictures of kWordPictures hold any); throws std::invalid_argument for a
// name that is not one of the 43.
Image DrawPicture(std::string_view name, const PictureWords& words = SpanishWords());

// Pictures that are not cut from the doll (palette_picture.cpp,
// feedback_pictures.cpp, opening_pictures.cpp).
// Where the palette put a band's word: the box it was fitted into and the
// ink its letters cover, in picture pixels.
struct PaletteWord {
  BodyPart part;
  std::string_view text;
  Lettering lettering;
  Box room;
  Box ink;
};
// "partes.pcx", 136 x 480; each band's word put down in `placed` when asked.
Image DrawPalettePicture(const PictureWords& words, std::vector<PaletteWord>* placed = nullptr);
Image DrawWellDone(const PictureWords& words);     // "bien.pcx"
Image DrawTryAgain(const PictureWords& words);     // "mal.pcx"
Image DrawOpeningDoll();                           // "muneco0.pcx"
Image DrawOpeningWave(const PictureWords& words);  // "muneco1.pcx"

}  // namespace art
