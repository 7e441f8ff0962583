// Draws the doll with any set of pieces in their colours and the rest as
// the silhouette's shadow, and tells which piece drew each pixel.
#pragma once

#include <vector>

#include "art/doll.h"
#include "art/image.h"

namespace art {

// A full-screen doll picture and, for each pixel, 0 where only background
// shows or 1 + the index of the piece that drew it.
struct DollScreen {
  Image image;
  std::vector<uint8_t> owner;
};

class DollPainter {
 public:
  explicit DollPainter(Pose pose = Pose::kStanding);

  // The doll on the light blue background: the pieces in `placed` in their
  // colours, every other piece as shadow.
  DollScreen Draw(PieceSet placed) const;

  const std::vector<Piece>& pieces() const { return pieces_; }

 private:
  // Each piece is drawn once in each look; a doll is these laid in order.
  struct Drawn {
    Image colours;  // kNothing where the piece does not reach
    Image shadow;
  };
  std::vector<Piece> pieces_;
  std::vector<Drawn> drawn_;
};

}  // namespace art
