// The machine seam: everything the game needs of a PC, and nothing more.
//
// The game above this line is plain procedures over globals and never
// includes SDL. Below it, one host implements these operations: the SDL host
// on the desktop, the web host in a browser, the script host for tests. If a
// new operation seems to be needed here, the game logic is probably leaking
// down.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

// What one display operation did. The display layer reports every picture,
// bar, line and fill so that the script host can record them in order; the
// SDL host ignores the reports.
struct DrawRecord {
  enum class Kind {
    kPicture,        // name, x1/y1 = position asked for, result
    kBar,            // x1,y1 - x2,y2 inclusive, colour = fill colour
    kLine,           // x1,y1 - x2,y2 inclusive, colour = line colour
    kFloodFill,      // x1,y1 = seed, colour = fill colour, border
    kStartGraphics,  // the 640x480 screen was started
  };
  Kind kind = Kind::kPicture;
  std::string name;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 0;
  int border = 0;
  int result = 0;
};

class Machine {
 public:
  virtual ~Machine() = default;

  // Time of day, to the hundredth, from a steady clock.
  virtual void ReadTimeOfDay(uint16_t& hour, uint16_t& minute, uint16_t& second,
                             uint16_t& hundredths) = 0;

  // The mouse driver. Reset reports presence and hides the pointer.
  virtual bool MouseReset() = 0;
  virtual void MouseShow() = 0;
  virtual void MouseHide() = 0;
  virtual void MouseRead(int16_t& x, int16_t& y, uint16_t& buttons) = 0;
  virtual void MouseSetXRange(int16_t min, int16_t max) = 0;
  virtual void MouseSetYRange(int16_t min, int16_t max) = 0;

  // The keyboard: 8-bit characters, extended keys as 0 then the scan code.
  virtual bool KeyWaiting() = 0;
  virtual uint8_t ReadKeyChar() = 0;

  // The PC speaker: a continuous square wave, or silence.
  virtual void SpeakerOn(uint16_t hz) = 0;
  virtual void SpeakerOff() = 0;

  // Speech: a line of Spanish for the child to hear, UTF-8. It never waits:
  // the host starts saying it and returns at once. A new line replaces the
  // one being said; an empty line stops it. The host also stops speech when
  // a speaker tone starts and when the program ends, and it may stay silent
  // (no voice, or speech switched off): the game's timing never depends on
  // it.
  virtual void Speak(std::string_view utf8) = 0;
  // A line that a tune follows `hundredths` later (the reward at a game's
  // end): a host whose voice knows how long it says the line starts it
  // only if it ends by then, so that no tune cuts it off; any other host
  // says it as Speak does.
  virtual void SpeakBeforeTune(std::string_view utf8, int hundredths) {
    (void)hundredths;
    Speak(utf8);
  }

  // The 640x480 screen of colour indices 0..15, one byte per pixel, row by
  // row. StartGraphics opens it (the window, for the SDL host). Whoever
  // writes to screen memory calls ScreenChanged so that the host presents it.
  virtual void StartGraphics() = 0;
  virtual uint8_t* ScreenMemory() = 0;
  virtual void ScreenChanged() = 0;

  // The bytes of a picture file named by the game ("muneco0.pcx"), found the
  // host's own way whatever the case of its letters: on the desktop the
  // current directory first, then the folder the install or build made; in
  // the browser the site's pack. True with the whole file (which may hold no
  // bytes at all); false when there is no such picture, or what has that
  // name is not a regular file. The game never touches a file itself.
  virtual bool ReadPicture(std::string_view name, std::vector<uint8_t>& bytes) = 0;

  // A line for the grown-up who looks after the game, never for the child:
  // on standard error on the desktop, in the console in a browser. Without
  // its end of line.
  virtual void Notice(std::string_view line) = 0;

  // A report of a display operation (see DrawRecord).
  virtual void Record(const DrawRecord& record) { (void)record; }

  // The text screen. Text is code page 437; colours are the 16 PC colours.
  virtual void SetTextColor(int colour) = 0;
  virtual void ClearTextScreen() = 0;
  virtual void SetCursor(int column, int row) = 0;
  virtual void WriteText(std::string_view cp437) = 0;
  // Leave graphics: close the window, reset the terminal's colours.
  virtual void RestoreTextMode() = 0;

  // End the program with this exit code: speaker off, window closed,
  // terminal restored. Never returns.
  [[noreturn]] virtual void EndProgram(int code) = 0;
};

// The machine the game runs on. Set once by main (or by a test).
Machine& machine();
void SetMachine(Machine* m);

}  // namespace host
