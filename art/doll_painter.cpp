/*
 * The constructor does the slow shape painting for both looks up front, so Draw only copies
 * pixels, picking one layer per piece by its bit.
 */
#include "art/doll_painter.h"

namespace art {

DollPainter::DollPainter(Pose pose) : pieces_(MakeDoll(pose)) {
  for (const Piece& piece : pieces_) {
    Drawn d{Image(kScreenWidth, kScreenHeight, kNothing),
            Image(kScreenWidth, kScreenHeight, kNothing)};
    Paint(piece.figure, Look::kColours, View{}, d.colours);
    Paint(piece.figure, Look::kShadow, View{}, d.shadow);
    drawn_.push_back(std::move(d));
  }
}

DollScreen DollPainter::Draw(PieceSet placed) const {
  DollScreen out{Image(kScreenWidth, kScreenHeight, kBackground),
                 std::vector<uint8_t>(size_t(kScreenWidth) * kScreenHeight, 0)};
  for (size_t i = 0; i < drawn_.size(); ++i) {
    const Image& layer = (placed >> i) & 1 ? drawn_[i].colours : drawn_[i].shadow;
    for (size_t p = 0; p < layer.pixels.size(); ++p) {
      if (layer.pixels[p] == kNothing) continue;
      out.image.pixels[p] = layer.pixels[p];
      // Later pieces overwrite earlier ones, so the topmost owns the pixel; with bits 0 and 2 set,
      // the coloured pieces have owners 1 and 3.
      out.owner[p] = uint8_t(i + 1);
    }
  }
  return out;
}

}  // namespace art
