// The machine the game runs on in the product: an SDL window for the
// screen and the pointer, the keyboard of that window, the sound output as
// the speaker, the steady clock as the time of day and the terminal that
// started the game as its text screen.
//
// The game polls and busy-waits as it did on the PC. Every read of the
// clock, the pointer or the keyboard therefore also takes the window's
// pending events, presents a changed screen and, when nothing happened,
// rests for about a millisecond: the window always answers, every picture is
// on screen before the pause that follows it, and a waiting game costs next
// to no processor time.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "host/key_buffer.h"
#include "host/machine.h"
#include "host/mouse_driver.h"
#include "host/sdl/anchored_clock.h"
#include "host/sdl/display_socket.h"
#include "host/sdl/key_router.h"
#include "host/sdl/pointer_input.h"
#include "host/sdl/screen_window.h"
#include "host/sdl/speaker_device.h"
#include "host/text_terminal.h"

namespace host::sdl {

class SdlMachine final : public Machine {
 public:
  SdlMachine();
  ~SdlMachine() override;
  SdlMachine(const SdlMachine&) = delete;
  SdlMachine& operator=(const SdlMachine&) = delete;

  void ReadTimeOfDay(uint16_t& hour, uint16_t& minute, uint16_t& second,
                     uint16_t& hundredths) override;

  bool MouseReset() override;
  void MouseShow() override;
  void MouseHide() override;
  void MouseRead(int16_t& x, int16_t& y, uint16_t& buttons) override;
  void MouseSetXRange(int16_t min, int16_t max) override;
  void MouseSetYRange(int16_t min, int16_t max) override;

  bool KeyWaiting() override;
  uint8_t ReadKeyChar() override;

  void SpeakerOn(uint16_t hz) override;
  void SpeakerOff() override;

  void StartGraphics() override;
  uint8_t* ScreenMemory() override { return screen_.data(); }
  void ScreenChanged() override { screen_changed_ = true; }

  std::string LocatePicture(std::string_view name) override;

  void SetTextColor(int colour) override;
  void ClearTextScreen() override;
  void SetCursor(int column, int row) override;
  void WriteText(std::string_view cp437) override;
  void RestoreTextMode() override;

  [[noreturn]] void EndProgram(int code) override;

 private:
  enum class Display { kUntried, kPointer, kNone };

  // Whether a display with a pointer can be opened; asks SDL once.
  bool DisplayWithPointer();
  // What every read does first: events, presenting, resting.
  void Service();
  bool TakeEvents();
  void Handle(const SDL_Event& event);
  bool PresentIfChanged();
  void Rest();
  // Ends at once when the window was closed or a signal asked for it.
  void LeaveIfAsked();
  void CleanUp();

  AnchoredClock clock_;
  MouseDriver mouse_;
  KeyBuffer keys_;
  KeyRouter key_router_{keys_};
  TextTerminal terminal_;
  ScreenWindow window_;
  PointerInput pointer_{mouse_, window_};
  SpeakerDevice speaker_;
  bool speaker_tried_ = false;
  std::vector<uint8_t> screen_;
  bool screen_changed_ = false;
  bool redraw_ = false;
  PointerView shown_pointer_;
  // Events that do not come through the display's socket wait this long at
  // most (milliseconds).
  static constexpr int kLongestUnpumped = 5;
  DisplaySocket display_socket_;
  std::chrono::steady_clock::time_point last_pump_;
  bool leave_asked_ = false;
  Display display_ = Display::kUntried;
  std::vector<std::string> picture_folders_;
};

}  // namespace host::sdl
