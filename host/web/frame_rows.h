// The screen memory turned into the RGBA rows a canvas takes, converting
// only the rows that changed since the last frame. Plain C++, so that the
// conversion can be checked without a browser.
#pragma once

#include <cstdint>
#include <vector>

namespace host::web {

class FrameRows {
 public:
  FrameRows();

  // The rows begin..end-1 that differ from the last frame, converted
  // through the 16 colours (an empty range when none changed). The first
  // frame converts every row.
  struct Rows {
    int begin = 0, end = 0;
    bool Empty() const { return begin >= end; }
  };
  Rows Update(const uint8_t* screen);

  // The converted picture, 640 x 480 RGBA, row 0 first.
  const uint8_t* Rgba() const { return rgba_.data(); }

 private:
  std::vector<uint8_t> shown_;  // the screen memory of the last frame
  std::vector<uint8_t> rgba_;
  bool first_ = true;
};

}  // namespace host::web
