// The machine the game runs on in the product: an SDL window for the
// screen and the pointer, the keyboard of that window, the sound output as
// the speaker, the steady clock as the time of day and the terminal that
// started the game as its text screen.
//
// The game polls and busy-waits as it did on the PC. Every read of the
// clock, the pointer or the keyboard therefore also takes the window's
// pending events, presents a changed screen and, when nothing happened,
// rests as the rest plan says (rest_plan.h): until the clock's next
// hundredth for a read of the clock, a growing rest for a poll, always cut
// short by input. The window always answers, every picture is on screen
// before the pause that follows it, and a waiting game costs next to no
// processor time.
//
// CUERPO_TRACE=FILE writes a trace of input, frames, speaker changes and
// pictures with their times (event_trace.h).
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "host/key_buffer.h"
#include "host/machine.h"
#include "host/mouse_driver.h"
#include "host/sdl/anchored_clock.h"
#include "host/sdl/display_socket.h"
#include "host/sdl/event_trace.h"
#include "host/sdl/key_router.h"
#include "host/sdl/pointer_input.h"
#include "host/sdl/rest_plan.h"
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
  using Steady = std::chrono::steady_clock;
  // What a read asks for: the time of day, or the pointer and the keyboard.
  enum class Read { kClock, kPoll };

  // Whether a display with a pointer can be opened; asks SDL once.
  bool DisplayWithPointer();
  // What every read does first: takes the window's events and presents a
  // changed screen. True when anything happened; a read that has nothing
  // new to answer then rests (Rest).
  bool Serve();
  bool TakeEvents();
  void Handle(const SDL_Event& event);
  bool PresentIfChanged();
  void Rest(Read read);
  // The trace's line for an input event (trace on only).
  void TraceInput(const SDL_Event& event);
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
  // Events that do not come through the display's socket (sound devices
  // coming and going) wait this long at most, as long as a poll's longest
  // rest.
  static constexpr Steady::duration kLongestUnpumped = RestPlan::kLongestPollRest;
  // After input, events are taken at every read and polls rest briefly for
  // this long: typed text may follow a key through an input method's own
  // connection, not the display's.
  static constexpr Steady::duration kAfterInput = std::chrono::milliseconds(20);
  static constexpr Steady::duration kRestAfterInput = std::chrono::milliseconds(1);
  DisplaySocket display_socket_;
  RestPlan rest_plan_;
  Steady::time_point last_pump_;
  // Until when the time of day last read stays the same (rest_plan.h).
  Steady::time_point shown_until_;
  Steady::time_point input_until_;
  // What the game was last told by MouseRead and KeyWaiting.
  struct MouseView {
    int16_t x = -1, y = -1;
    uint16_t buttons = 0;
  } shown_mouse_;
  int key_waiting_told_ = 0;  // KeyWaiting answers "yes" since the last key read
  bool told_news_ = false;    // the last poll told the game something new
  static constexpr int kKeyWaitingToldAtOnce = 3;
  // Set after anything that talks to the display: the window system's
  // library may have read events off the socket into its own queue then.
  bool pump_due_ = true;
  EventTrace trace_;
  long long frames_presented_ = 0;
  bool leave_asked_ = false;
  Display display_ = Display::kUntried;
  std::vector<std::string> picture_folders_;
};

}  // namespace host::sdl
