// The machine the game runs on in a web browser: a canvas for the screen,
// Pointer Events for the mouse driver (a touch is a left click), the page's
// keyboard, WebAudio as the speaker, the page's speech synthesis as the
// voice and the page's steady clock as the time of day.
//
// The game polls and busy-waits as it did on the PC; with asyncify, a read
// that has nothing new to answer rests in the browser (the reads are the
// paced machine's, host/common/paced_machine.h: until the clock's next
// hundredth, a growing rest for a poll), and input wakes the rest at once. While the tab is hidden
// the game's clock stands still and its reads rest until the tab is shown again, so no wait ends
// early and no tune is cut into pieces. The page's start screen holds the game the same way on its
// first picture until the tap.
//
// The page calls in through the functions of web_input.cpp.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/paced_machine.h"
#include "host/common/pointer_policy.h"
#include "host/common/scan_words.h"
#include "host/common/screen_fit.h"
#include "host/common/settings.h"
#include "host/common/speech_gate.h"
#include "host/pc/text_terminal.h"
#include "host/web/frame_rows.h"
#include "host/web/web_keys.h"

namespace host::web {

class WebMachine final : public PacedMachine {
 public:
  using Steady = Pacing::Clock;

  WebMachine();

  bool MouseReset() override;
  void MouseShow() override;
  void MouseHide() override;
  void MouseSetXRange(int16_t min, int16_t max) override;
  void MouseSetYRange(int16_t min, int16_t max) override;

  void SpeakerOn(uint16_t hz) override;
  void SpeakerOff() override;

  void Speak(std::string_view utf8) override;
  void SpeakBeforeTune(std::string_view utf8, int hundredths) override;

  void StartGraphics() override;
  uint8_t* ScreenMemory() override { return screen_.data(); }
  void ScreenChanged() override { screen_changed_ = true; }

  bool ReadPicture(std::string_view name, std::vector<uint8_t>& bytes) override;
  void Notice(std::string_view line) override;
  void Record(const DrawRecord& record) override;

  void SetTextColor(int colour) override;
  void ClearTextScreen() override;
  void SetCursor(int column, int row) override;
  void WriteText(std::string_view cp437) override;
  void RestoreTextMode() override;

  [[noreturn]] void EndProgram(int code) override;

  // From the page (web_input.cpp). Positions are in CSS pixels of the
  // page; `bit` is the driver's button bit (1 left, 2 right, 4 middle).
  // `touch`: a finger or a pen rather than a mouse; `id` tells one finger
  // from another.
  enum class PointerChange { kMove, kDown, kUp };
  void OnPointer(PointerChange change, double px, double py, uint16_t bit, bool touch, int id);
  // The player plays by touch (or by mouse): the start tap says so before
  // the first touch of the game.
  void OnTouching(bool touch) { by_touch_ = touch; }
  // A key went down: the game's keys go into its buffer, with the text the
  // key types; the answer tells the page what to do with the key.
  PageKey OnKeyDown(const BrowserKey& key, bool repeat);
  // A key came up: true when it was the switch (with scanning on).
  bool OnKeyUp(const BrowserKey& key);
  void OnResize(int width, int height);
  void OnVisibility(bool hidden) { Stop(kHidden, hidden); }
  // The page's speech switch was pressed (its own button, not "v").
  void OnSpeechSwitch(bool on) { SwitchSpeech(on); }
  // The start screen holds the game until its tap.
  void OnHold(bool held) { Stop(kHeld, held); }
  void Trace(std::string_view what) { PageTraceLine(what); }

 private:
  // The game's steady time: the steady clock without the time the tab was
  // hidden.
  Steady::time_point Now() const override;
  double GameMilliseconds() const;
  // What every read does first: presents a changed screen or pointer. True
  // when anything happened since the last read (input, a frame).
  bool Serve() override;
  bool PresentIfChanged();
  void RestUntil(Steady::time_point until) override;
  Steady::time_point PollRestUntil(Steady::time_point now) override;
  static constexpr Steady::duration kIdlePollRest = std::chrono::milliseconds(250);
  // Tells the page when the game goes from waiting for the child to
  // running on by its clock and back (PageGameWaitsForChild).
  void FollowWaitsForChild(bool waits);
  void Input();
  static void PageTraceLine(std::string_view what);
  void TracePointer(PointerChange change, double px, double py, uint16_t bit, bool touch);
  void OnMouse(PointerChange change, ScreenPoint p, uint16_t bit);
  void OnFinger(PointerChange change, ScreenPoint p, int id);
  // Text typed with a key, UTF-8.
  void OnText(std::string_view utf8);
  // The adult's choices from the page (the device's, then the address's).
  void UseSettings();
  void ScanLightChanged(bool newly_lit) override;
  // Follows the tunes' switch as the game turns it ("m", "M"), so that the
  // page keeps it for the next visit.
  void CharacterRead(uint8_t c) override;
  int64_t NowMicros() const { return ScanMicros(Now()); }

  TextTerminal terminal_;
  std::vector<uint8_t> screen_;
  FrameRows frame_rows_;
  bool screen_changed_ = false;
  bool graphics_ = false;
  std::optional<int> light_;         // the scanning light's band, drawn over
  std::vector<uint8_t> lit_screen_;  // screen memory with the light over it
  bool tunes_at_start_ = true;
  bool tone_on_ = false;
  bool tunes_ = true;           // the game's switch, as it turns it
  bool own_m_waiting_ = false;  // the "m" typed for melodias=no, not the child's
  struct PointerShown {
    bool visible = false;
    int x = -1, y = -1;
    PixelRect picture;
    bool operator==(const PointerShown&) const = default;
  } pointer_shown_;
  PixelRect picture_;                          // where the screen is in the page
  std::vector<std::string> picture_prefixes_;  // none yet: the plain names
  // What presses, moves and touches do to the driver.
  PointerPolicy pointer_policy_{mouse_};
  bool by_touch_ = false;  // the last pointer was a finger or a pen
  bool input_came_ = false;
  bool polling_ = false;          // the rest asked for is a poll's (PollRestUntil)
  bool waits_for_child_ = false;  // as the page was last told

  // Why the game's clock stands still (bits), since when, and for how long
  // it stood still before.
  static constexpr int kHidden = 1, kHeld = 2;
  void Stop(int reason, bool on);
  int stopped_ = 0;
  Steady::duration stopped_total_{};
  Steady::time_point stopped_since_;
  long long frames_ = 0;

  // The page's voice, behind the speech switch and its rules.
  class PageVoice : public Voice {
   public:
    void Say(std::string_view utf8) override;
    void Stop() override;
    std::optional<int64_t> LineMicroseconds(std::string_view utf8) const override;
  };
  // The switch is the page's setting: every change is kept there.
  void SwitchSpeech(bool on);
  PageVoice voice_;
  SpeechGate speech_;
  ScanWords scan_words_{speech_};
};

// The one machine of this page, for the page's calls.
WebMachine* CurrentWebMachine();

}  // namespace host::web
