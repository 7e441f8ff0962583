// The pixel font: letters a child's grown-up could mistake for digits.
#include "art/font.h"

#include <gtest/gtest.h>

namespace {

// "¡Otra vez!" must not read "0tra": the capital O is rounder and wider
// than the zero.
TEST(Font, CapitalOIsWiderThanZero) {
  EXPECT_GT(art::TextColumns("O"), art::TextColumns("0"));
  EXPECT_GT(art::TextWidth("¡Otra vez!", {}), art::TextWidth("¡0tra vez!", {}));
}

TEST(Font, UnknownCharacterIsRefused) {
  EXPECT_THROW(art::TextColumns("@"), std::invalid_argument);
}

}  // namespace
