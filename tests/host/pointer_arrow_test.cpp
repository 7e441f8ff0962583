#include "host/pointer_arrow.h"

#include <gtest/gtest.h>

namespace host {
namespace {

char At(int x, int y) {
  if (x < 0 || y < 0 || x >= kArrowWidth || y >= kArrowHeight) return ' ';
  return kArrowRows[y][x];
}

TEST(PointerArrow, IsABlackArrowWithAClosedWhiteEdge) {
  int black = 0;
  for (int y = 0; y < kArrowHeight; ++y) {
    ASSERT_EQ(static_cast<int>(kArrowRows[y].size()), kArrowWidth) << "row " << y;
    for (int x = 0; x < kArrowWidth; ++x) {
      char c = At(x, y);
      ASSERT_TRUE(c == 'W' || c == 'B' || c == ' ') << x << "," << y;
      if (c != 'B') continue;
      ++black;
      // The black body never touches the picture under it directly, so the
      // arrow shows on dark and light pictures alike.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        EXPECT_NE(At(x + dx, y + dy), ' ') << "black at " << x << "," << y << " is bare";
      }
    }
  }
  EXPECT_GT(black, 40);
  EXPECT_EQ(At(0, 0), 'W');  // the tip, where the hot spot is
}

}  // namespace
}  // namespace host
