// The words the pictures hold, in each language the game is played in: the
// palette's six words, the opening picture's greeting and title, and the
// right and wrong answers' pictures. Spanish is the game's own language and
// comes first; its pictures are written into the picture folder itself,
// every other language's into a folder named by its code ("ca/partes.pcx").
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "art/doll.h"

namespace art {

struct PictureWords {
  std::string_view code;  // "es", "ca", "gl", "eu", "en"
  // The palette's words in the order of the bands' numbers (1 legs ... 6 arms).
  std::array<std::string_view, 6> parts;
  std::string_view greeting;              // in the opening picture's bubble
  std::array<std::string_view, 2> title;  // the title's two lines
  std::string_view right;                 // "bien.pcx"
  std::string_view wrong;                 // "mal.pcx"

  std::string_view Part(BodyPart part) const { return parts[int(part) - 1]; }
};

// Every language, Spanish first.
const std::vector<PictureWords>& PictureLanguages();
const PictureWords& SpanishWords();
// The language with this code; throws std::invalid_argument for another.
const PictureWords& WordsFor(std::string_view code);

// The pictures that hold words, drawn again for each other language.
inline constexpr std::array<std::string_view, 4> kWordPictures = {"muneco1.pcx", "partes.pcx",
                                                                  "bien.pcx", "mal.pcx"};

}  // namespace art
