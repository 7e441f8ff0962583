/*
 * Keeps the picture words of each language in one constant table, which the two lookups below read
 * by position or by code, handing out references into it rather than copies.
 */
#include "art/words.h"

#include <stdexcept>

namespace art {

// Built on the first call and never changed, so references to its rows stay good until the
// program's statics are destroyed.
const std::vector<PictureWords>& PictureLanguages() {
  // clang-format off
  static const std::vector<PictureWords> all = {
      {"es", {"piernas", "manos", "tronco", "cabeza", "pies", "brazos"},
       "¡Hola!", {"Las partes", "del cuerpo"}, "¡Muy bien!", "¡Otra vez!"},
      {"ca", {"cames", "mans", "tronc", "cap", "peus", "braços"},
       "Hola!", {"Les parts", "del cos"}, "Molt bé!", "Torna-hi!"},
      {"gl", {"pernas", "mans", "tronco", "cabeza", "pés", "brazos"},
       "Ola!", {"As partes", "do corpo"}, "Moi ben!", "Outra vez!"},
      {"eu", {"hankak", "eskuak", "enborra", "burua", "oinak", "besoak"},
       "Kaixo!", {"Gorputzaren", "atalak"}, "Oso ondo!", "Berriro!"},
      {"en", {"legs", "hands", "trunk", "head", "feet", "arms"},
       "Hello!", {"The parts", "of the body"}, "Well done!", "Try again!"},
  };
  // clang-format on
  return all;
}

// Relies on the "es" row standing first in the table.
const PictureWords& SpanishWords() { return PictureLanguages().front(); }

const PictureWords& WordsFor(std::string_view code) {
  for (const PictureWords& words : PictureLanguages()) {
    // The match is exact: "ca" stops at the second row, while "CA" runs through them all to the
    // throw.
    if (words.code == code) return words;
  }
  throw std::invalid_argument("no pictures in that language");
}

}  // namespace art
