// The mouse driver's state, kept by the host and fed by its input device:
// position clamped to the ranges set, the button mask and the visibility
// counter. Every host keeps one, so that the pointer behaves the same in the
// tests, in the window and in the browser.
#pragma once

#include <cstdint>

namespace host {

class MouseDriver {
 public:
  // Reset: pointer hidden (counter -1), ranges the whole 640x480 screen,
  // position at its centre, no button down.
  void Reset();

  // Show raises the counter unless it is already 0; Hide lowers it.
  void Show();
  void Hide();
  bool Visible() const { return counter_ == 0; }
  int Counter() const { return counter_; }

  // Ranges as the driver takes them: a minimum above the maximum is
  // swapped, and the position is pulled inside at once.
  void SetXRange(int16_t min, int16_t max);
  void SetYRange(int16_t min, int16_t max);

  // The device moved the pointer to (x, y); kept within the ranges.
  void MoveTo(int x, int y);

  // Buttons as the device reports them (bit 0 left, 1 right, 2 middle).
  // A press made while the game is asking (see GameAsks) and released
  // before the game has read it once is still seen: the release waits until
  // after the next Read, so a quick tap or a synthetic click is never lost
  // between two polls. A press made while the game is waiting is only the
  // button's state: seen if it is still down when the game reads it.
  void Press(uint16_t bits);
  void Release(uint16_t bits);

  // A press where an absolute device (a touch screen, a tablet, a pointer
  // outside a confined strip) put it, in screen pixels that may lie outside
  // the screen (the bars around the picture). A point inside the ranges,
  // or up to kPressReach columns left or right of them, can be pointed at:
  // the pointer moves to the nearest point of the ranges and the button is
  // pressed. Anywhere else nothing happens, neither press nor move, and
  // false says so.
  bool PressAt(int x, int y, uint16_t bits);

  // The game keeps the pointer 4 columns inside the edges of the picture it
  // points at (the palette is columns 0..135, the pointer's range 4..131):
  // a press on those edge columns is a press on that picture.
  static constexpr int kPressReach = 4;

  // What the host tells the driver about the game: it is asking (it reads
  // the pointer or the keyboard) or waiting (it reads the clock, as in a
  // feedback, a jingle or a pause). A click made and released while the
  // game waits is no answer to the question that follows; nor is a quick
  // tap kept for a Read that never came before the game began to wait (it
  // had its answer from a key).
  void GameAsks() { asking_ = true; }
  bool GameAsking() const { return asking_; }
  void GameWaits();

  // What the driver's read function answers; applies a waiting release.
  // Reading is asking.
  void Read(int16_t& x, int16_t& y, uint16_t& buttons);

  int16_t X() const { return x_; }
  int16_t Y() const { return y_; }
  uint16_t Buttons() const { return buttons_; }
  int16_t MinX() const { return min_x_; }
  int16_t MaxX() const { return max_x_; }
  int16_t MinY() const { return min_y_; }
  int16_t MaxY() const { return max_y_; }

 private:
  int counter_ = -1;
  int16_t x_ = 320, y_ = 240;
  uint16_t buttons_ = 0;
  uint16_t unseen_presses_ = 0;  // pressed while asking, since the last Read
  uint16_t deferred_releases_ = 0;
  bool asking_ = true;
  int16_t min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 479;
};

}  // namespace host
