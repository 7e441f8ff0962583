// The window that shows the 640x480 screen: full-screen on the desktop by
// default, scaled as large as fits with 4:3 kept, sharp pixels and black
// bars; Alt+Enter switches to a resizable window of a whole multiple of
// 640x480 and back. Sizes come from the drawable (output pixels), so HiDPI
// screens get the same sharp picture.
//
// With a graphics device the picture goes through SDL's OpenGL renderer, in
// step with the monitor. Without one (OpenGL would be drawn on the
// processor) the window draws into its own surface, shared with the X
// server: each frame converts and scales screen memory in one pass and sends
// only the rows that changed (the picture's, and those under the pointer).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/common/screen_fit.h"

namespace host::sdl {

// What the pointer looks like in one presented frame.
struct PointerView {
  bool visible = false;
  int x = 0, y = 0;  // screen pixels, the arrow's tip
  bool operator==(const PointerView&) const = default;
};

class ScreenWindow {
 public:
  ScreenWindow() = default;
  ~ScreenWindow();
  ScreenWindow(const ScreenWindow&) = delete;
  ScreenWindow& operator=(const ScreenWindow&) = delete;

  // Opens the window full-screen; false (and an SDL error) when it cannot.
  bool Open();
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  void ToggleFullScreen();
  bool FullScreen() const { return full_screen_; }
  bool HasFocus() const;

  // Draws screen memory (converted again only when `screen_changed`) and the
  // pointer over it, and shows the frame; the first one shows the window.
  void Present(const uint8_t* screen, bool screen_changed, const PointerView& pointer);

  // After a resize, a move to another monitor or a lost rendering device.
  void OutputChanged();

  // The picture's place in output pixels, and output pixels per window
  // coordinate (2 on a HiDPI screen at 200%).
  PixelRect Picture() const { return picture_; }
  double PixelsPerPointX() const { return pixels_per_point_x_; }
  double PixelsPerPointY() const { return pixels_per_point_y_; }

  SDL_Window* Window() const { return window_; }
  Uint32 WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

 private:
  bool CreateTextures();
  void DestroyTextures();
  void Measure();
  void UploadScreen(const uint8_t* screen);
  // The two ways of drawing the picture: screen_surface.cpp and
  // screen_renderer.cpp.
  void PresentOnSurface(const uint8_t* screen, bool screen_changed, const PointerView& pointer);
  void PresentWithRenderer(const uint8_t* screen, bool screen_changed, const PointerView& pointer);
  // A new surface (or a new place of the picture on it): its colours, the
  // screen column each output column shows, and black all over.
  void PrepareFreshSurface();
  // What of the picture must be drawn again: for each output row, the
  // output columns [left, right) (none when left >= right).
  struct DirtyPart {
    std::vector<int> left, right;
  };
  DirtyPart PartToDraw(const uint8_t* screen, bool screen_changed, const PointerView& pointer);
  // Draws each run of rows to draw, adding its rectangle to `changed`.
  void DrawRuns(const uint8_t* screen, const DirtyPart& part, const PointerView& pointer,
                std::vector<SDL_Rect>& changed);
  // Draws the picture's output rows [top, bottom), columns [left, right),
  // from screen memory, and the pointer over them.
  void DrawPictureRows(const uint8_t* screen, int top, int bottom, int left, int right,
                       const PointerView& pointer);
  // The pointer's arrow in output pixels.
  SDL_Rect ArrowRect(const PointerView& pointer) const;
  // The screen row that output row `oy` of the picture shows.
  int SourceRow(int oy) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_texture_ = nullptr;
  SDL_Texture* arrow_texture_ = nullptr;
  bool full_screen_ = true;
  bool shown_ = false;  // hidden until the first frame
  bool texture_filled_ = false;

  // Drawing into the window's surface (no graphics device).
  bool on_surface_ = false;
  SDL_Surface* surface_ = nullptr;  // owned by the window
  bool surface_fresh_ = true;       // to be drawn whole, bars and all
  PointerView drawn_pointer_;
  std::array<uint32_t, 16> surface_colours_{};
  // The screen column that each output column of the picture samples.
  std::vector<uint16_t> source_columns_;
  std::vector<uint8_t> shown_screen_;  // screen memory as last drawn (surface or texture)
  PixelRect picture_;
  double pixels_per_point_x_ = 1, pixels_per_point_y_ = 1;
};

}  // namespace host::sdl
