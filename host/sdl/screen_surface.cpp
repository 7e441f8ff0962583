// The window's picture drawn straight into the window's own surface where
// there is no graphics device: only the rows and runs that changed, the
// arrow drawn over them, and only those rectangles sent to the display.
#include <algorithm>
#include <cstring>

#include "host/common/colour_pixels.h"
#include "host/common/pointer_arrow.h"
#include "host/machine.h"
#include "host/sdl/screen_window.h"

namespace host::sdl {

int ScreenWindow::SourceRow(int oy) const {
  // Nearest pixel, sampled at the output pixel's centre as a texture is.
  return std::min(kScreenHeight - 1, (2 * oy + 1) * kScreenHeight / (2 * picture_.h));
}

void ScreenWindow::DrawPictureRows(const uint8_t* screen, int top, int bottom, int left, int right,
                                   const PointerView& pointer) {
  top = std::max(top, 0);
  bottom = std::min(bottom, picture_.h);
  auto* pixels = static_cast<uint8_t*>(surface_->pixels);
  const uint32_t* built = nullptr;  // the output row last converted
  int built_for = -1;
  for (int oy = top; oy < bottom; ++oy) {
    auto* out =
        reinterpret_cast<uint32_t*>(pixels + (picture_.y + oy) * surface_->pitch) + picture_.x;
    const int sy = SourceRow(oy);
    if (sy == built_for) {
      // A screen row shown on several output rows is converted once.
      std::memcpy(out + left, built + left, (right - left) * sizeof(uint32_t));
      continue;
    }
    // Converted and scaled in one pass: each output column takes the colour
    // of the screen column it samples.
    const uint8_t* source = screen + sy * kScreenWidth;
    for (int ox = left; ox < right; ++ox) {
      out[ox] = surface_colours_[source[source_columns_[ox]] & 15];
    }
    built = out;
    built_for = sy;
  }
  if (!pointer.visible) return;
  // The arrow, cut off at the picture's edges like the driver's.
  const SDL_Rect arrow = ArrowRect(pointer);
  const int y0 = std::max(arrow.y, picture_.y + top);
  const int y1 = std::min(arrow.y + arrow.h, picture_.y + bottom);
  const int x0 = std::max(arrow.x, picture_.x);
  const int x1 = std::min(arrow.x + arrow.w, picture_.x + picture_.w);
  for (int y = y0; y < y1; ++y) {
    const std::string_view row = kArrowRows[(y - arrow.y) * kArrowHeight / arrow.h];
    auto* out = reinterpret_cast<uint32_t*>(pixels + y * surface_->pitch);
    for (int x = x0; x < x1; ++x) {
      const char c = row[(x - arrow.x) * kArrowWidth / arrow.w];
      if (c == 'W') out[x] = surface_colours_[15];
      if (c == 'B') out[x] = surface_colours_[0];
    }
  }
}

void ScreenWindow::PrepareFreshSurface() {
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = kStandardPalette[i];
    surface_colours_[i] =
        SDL_MapRGB(surface_->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  source_columns_.resize(picture_.w);
  for (int ox = 0; ox < picture_.w; ++ox) {
    // Nearest pixel, sampled at the output pixel's centre as a texture is.
    source_columns_[ox] = static_cast<uint16_t>(
        std::min(kScreenWidth - 1, (2 * ox + 1) * kScreenWidth / (2 * picture_.w)));
  }
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
}

namespace {

// The screen columns [left, right) of a row that differ from what was shown;
// the row is known to differ somewhere.
void ChangedColumns(const uint8_t* row, const uint8_t* shown, int& left, int& right) {
  int l = 0;
  while (l + 8 <= kScreenWidth && std::memcmp(row + l, shown + l, 8) == 0) l += 8;
  while (row[l] == shown[l]) ++l;
  int r = kScreenWidth;
  while (r - 8 >= l && std::memcmp(row + r - 8, shown + r - 8, 8) == 0) r -= 8;
  while (row[r - 1] == shown[r - 1]) --r;
  left = std::min(left, l);
  right = std::max(right, r);
}

}  // namespace

ScreenWindow::DirtyPart ScreenWindow::PartToDraw(const uint8_t* screen, bool screen_changed,
                                                 const PointerView& pointer) {
  // Each of the picture's output rows whose screen row differs from what
  // was shown last, across the output columns where it differs, and the
  // arrow's rows and columns where it was and where it is.
  DirtyPart part;
  part.left.assign(picture_.h, picture_.w);
  part.right.assign(picture_.h, 0);
  // The output columns sampling screen column sx and those right of it.
  const auto first_showing = [&](int sx) {
    return static_cast<int>(std::lower_bound(source_columns_.begin(), source_columns_.end(), sx) -
                            source_columns_.begin());
  };
  std::array<int, kScreenHeight> left{}, right{};  // output columns, per screen row
  if (screen_changed) {
    for (int sy = 0; sy < kScreenHeight; ++sy) {
      const size_t at = static_cast<size_t>(sy) * kScreenWidth;
      if (std::memcmp(screen + at, shown_screen_.data() + at, kScreenWidth) == 0) continue;
      int l = kScreenWidth, r = 0;
      ChangedColumns(screen + at, shown_screen_.data() + at, l, r);
      left[sy] = first_showing(l);
      right[sy] = first_showing(r);
      std::memcpy(shown_screen_.data() + at, screen + at, kScreenWidth);
    }
    for (int oy = 0; oy < picture_.h; ++oy) {
      part.left[oy] = left[SourceRow(oy)];
      part.right[oy] = right[SourceRow(oy)];
    }
  }
  if (pointer == drawn_pointer_) return part;
  for (const PointerView& p : {drawn_pointer_, pointer}) {
    if (!p.visible) continue;
    const SDL_Rect arrow = ArrowRect(p);
    const int arrow_left = std::clamp(arrow.x - picture_.x, 0, picture_.w);
    const int arrow_right = std::clamp(arrow.x - picture_.x + arrow.w, 0, picture_.w);
    for (int oy = std::max(0, arrow.y - picture_.y);
         oy < std::min(picture_.h, arrow.y - picture_.y + arrow.h); ++oy) {
      if (part.left[oy] >= part.right[oy]) {  // nothing else to draw on this row
        part.left[oy] = arrow_left;
        part.right[oy] = arrow_right;
      } else {
        part.left[oy] = std::min(part.left[oy], arrow_left);
        part.right[oy] = std::max(part.right[oy], arrow_right);
      }
    }
  }
  return part;
}

void ScreenWindow::DrawRuns(const uint8_t* screen, const DirtyPart& part,
                            const PointerView& pointer, std::vector<SDL_Rect>& changed) {
  // Each run of rows to draw, across the columns any of its rows needs.
  const auto dirty = [&](int oy) { return part.left[oy] < part.right[oy]; };
  for (int top = 0; top < picture_.h;) {
    if (!dirty(top)) {
      ++top;
      continue;
    }
    int bottom = top, left = picture_.w, right = 0;
    for (; bottom < picture_.h && dirty(bottom); ++bottom) {
      left = std::min(left, part.left[bottom]);
      right = std::max(right, part.right[bottom]);
    }
    DrawPictureRows(screen, top, bottom, left, right, pointer);
    changed.push_back({picture_.x + left, picture_.y + top, right - left, bottom - top});
    top = bottom;
  }
}

void ScreenWindow::PresentOnSurface(const uint8_t* screen, bool screen_changed,
                                    const PointerView& pointer) {
  Measure();
  if (surface_ == nullptr) return;
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
  // What to draw again: everything on a fresh surface, else the rows that
  // changed.
  std::vector<SDL_Rect> changed;
  if (surface_fresh_) {
    PrepareFreshSurface();
    DrawPictureRows(screen, 0, picture_.h, 0, picture_.w, pointer);
    changed.push_back({0, 0, surface_->w, surface_->h});
    shown_screen_.assign(screen, screen + kScreenPixels);
  } else {
    DrawRuns(screen, PartToDraw(screen, screen_changed, pointer), pointer, changed);
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  // Nothing new (the window was uncovered): show the surface again.
  if (changed.empty()) changed.push_back({0, 0, surface_->w, surface_->h});
  SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
  surface_fresh_ = false;
  drawn_pointer_ = pointer;
}

}  // namespace host::sdl
