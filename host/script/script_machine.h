// The script host: the whole game runs in-process against virtual time, with
// scripted input, and everything it shows and sounds is recorded.
//
// Every clock read and every pointer or keyboard poll advances the virtual
// clock by one tick, so busy waits and polling loops pass time as they do on
// a real machine. Input comes from actions scheduled at virtual times and
// from an optional "child": a callback asked at every poll, which can look at
// what was shown and answer. EndProgram throws ProgramEnded with the code.
//
// Speech is recorded twice: the lines the game asked for, and what the
// host's voice was told through the speech gate that every host keeps
// (host/common/speech_gate.h), so that a test hears what a child would.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/key_router.h"
#include "host/common/pointer_policy.h"
#include "host/common/scan_words.h"
#include "host/common/scanner.h"
#include "host/common/settings.h"
#include "host/common/speech_gate.h"
#include "host/machine.h"
#include "host/pc/key_buffer.h"
#include "host/pc/mouse_driver.h"
#include "host/pc/text_terminal.h"

namespace host {

// Thrown by EndProgram: the run is over with this exit code.
struct ProgramEnded {
  int code;
};

// Thrown when the virtual clock passes the run's time limit: the game is
// waiting for input the script will never give.
struct ScriptTimeout {
  int64_t at_us;
};

class ScriptMachine : public Machine {
 public:
  struct Options {
    // Time of day at the start, in hundredths since midnight (09:00:00.00).
    uint32_t start_hundredths = 9u * 360000u;
    bool mouse_present = true;
    bool stdout_is_terminal = false;
    // Where pictures are read from (a language's own from its folder in
    // it, "ca/", first).
    std::string picture_dir;
    // Virtual time that one clock read or one poll takes.
    int64_t tick_us = 1000;
    // The run is stopped (ScriptTimeout) when virtual time passes this.
    int64_t time_limit_us = 4LL * 3600 * 1000000;
    // A Spanish voice: speech starts switched on. Without one the game's
    // lines reach no voice.
    bool voice = true;
    // How long the voice says each line it knows (a recorded voice's
    // clips), by the text it is told; a line not here is of no known length.
    std::map<std::string, int64_t, std::less<>> voice_line_us;
    // The adult's choices (host/common/settings.h): scanning, Esc kept,
    // the tunes at the start. The defaults change nothing.
    Settings settings;
  };

  // One thing the machine was asked to do, in order.
  struct Event {
    enum class Kind {
      kDraw,        // draw holds the display operation
      kMouseReset,  // value = 1 when a mouse answered
      kMouseShow,
      kMouseHide,
      kSetXRange,  // value, value2 = min, max
      kSetYRange,
      kSpeakerOn,  // value = Hz
      kSpeakerOff,
      kTextMode,   // RestoreTextMode
      kEnd,        // value = exit code
      kScanLight,  // value = the band lit, 1..6, or 0 when the light went
                   // out; draw.name = the band's word said, if it was
    };
    int64_t time_us = 0;
    Kind kind = Kind::kDraw;
    int value = 0;
    int value2 = 0;
    DrawRecord draw;
  };

  // A line of speech at a moment of the run: one the game asked for, or
  // one the voice was told to say. An empty text is a stop.
  struct SpeechLine {
    int64_t time_us = 0;
    // How many events were recorded before it: it came after those.
    size_t events_before = 0;
    std::string text;
  };

  using Action = std::function<void(ScriptMachine&)>;

  // Which read a poll is: a child that answers should answer while the game
  // reads the pointer, since the keyboard polls are mostly the drains that
  // throw typed keys away.
  enum class PollKind { kNone, kMouseRead, kKeyWaiting };

  explicit ScriptMachine(Options options);

  // --- Scripting input -----------------------------------------------------
  // Runs `action` at the first poll at or after virtual time `at_us`.
  void Schedule(int64_t at_us, Action action);
  // Runs `action` at the first read of any kind, the clock's included, at or
  // after `at_us`: input that comes while the game waits (a feedback, a
  // jingle, a pause).
  void ScheduleAnyRead(int64_t at_us, Action action);
  // Asked at every pointer or keyboard poll, after scheduled actions.
  void SetChild(Action child) { child_ = std::move(child); }

  void MovePointer(int x, int y) { mouse_.MoveTo(x, y); }
  void Press(uint16_t buttons) { mouse_.Press(buttons); }
  void Release(uint16_t buttons) { mouse_.Release(buttons); }
  // Move to row y, press the left button and release it: the game's next
  // read still sees the button down once.
  void Click(int y);
  // A touch at (x, y) in screen pixels, outside the screen for the bars
  // around the picture: pressed there and let go at once.
  void Tap(int x, int y);
  // A mouse button pressed or let go at a point, and a finger touching or
  // lifted, through the pointer rules the desktop and the browser share.
  PointerPolicy::Press MouseDownAt(int x, int y, uint16_t bit) {
    return pointer_.MouseDown({x, y}, bit);
  }
  void MouseUpAt(int x, int y, uint16_t bit) { pointer_.MouseUp({x, y}, bit); }
  PointerPolicy::Press FingerDownAt(int x, int y, int64_t finger) {
    return pointer_.FingerDown({x, y}, finger);
  }
  void FingerMoveTo(int x, int y, int64_t finger) { pointer_.FingerMove({x, y}, finger); }
  void FingerUpAt(int x, int y, int64_t finger) { pointer_.FingerUp({x, y}, finger); }
  PointerPolicy& Pointer() { return pointer_; }
  // The host's speech key ("v"), which never reaches the game.
  void SwitchSpeech() { speech_.Toggle(); }
  bool Type(uint8_t c) { return keys_.PushChar(c); }
  // A key pressed on the keyboard, through the key table as a window's
  // would be (Esc kept from the child, when the adult chose so).
  void PressKey(const KeyPress& press) { key_router_.KeyDown(press, false); }
  // The switch (Space, Enter, a tap or a click anywhere, with scanning on)
  // goes down or comes up now.
  void SwitchDown(Scanner::Switch which = Scanner::Switch::kTake);
  void SwitchUp(Scanner::Switch which = Scanner::Switch::kTake);
  bool TypeExtended(uint8_t scan_code) { return keys_.PushExtended(scan_code); }
  void TypeText(const std::string& text);

  // --- What happened -------------------------------------------------------
  int64_t Now() const { return now_us_; }
  const std::vector<Event>& Events() const { return events_; }
  const std::string& TextOutput() const { return text_output_; }
  // The path of the last picture read ("DIR/ca/partes.pcx"), empty when
  // the last one asked for was not found.
  const std::string& LastPictureFound() const { return last_picture_found_; }
  // The lines for the grown-up (standard error on the desktop), in order.
  const std::vector<std::string>& Notices() const { return notices_; }
  const uint8_t* Screen() const { return screen_.data(); }
  uint8_t PixelAt(int x, int y) const { return screen_[y * kScreenWidth + x]; }
  bool GraphicsStarted() const { return graphics_started_; }
  bool SpeakerIsOn() const { return speaker_hz_ != 0; }
  const MouseDriver& Mouse() const { return mouse_; }
  // The band the scanning light is on (0..5), or none.
  std::optional<int> Lit() const { return scanner_.Lit(); }
  bool KeysWaiting() const { return keys_.Waiting(); }
  // Polls of the pointer or keyboard made while the speaker sounded.
  int64_t PollsWithSpeakerOn() const { return polls_with_speaker_on_; }
  int64_t ClockReads() const { return clock_reads_; }
  int64_t Polls() const { return polls_; }
  PollKind CurrentPoll() const { return current_poll_; }
  // Characters the game has read from the keyboard, in order.
  const std::string& KeysRead() const { return keys_read_; }

  // The names of the pictures the game asked to show, in order, whatever
  // their results (a picture that failed is named too; its result is in the
  // picture's draw record among Events()).
  std::vector<std::string> PicturesShown() const;
  // Speaker changes as (virtual time, Hz), 0 Hz for off.
  std::vector<std::pair<int64_t, int>> SpeakerChanges() const;
  // Every Speak of the game, in order.
  const std::vector<SpeechLine>& LinesAsked() const { return lines_asked_; }
  // What the voice was told: each line it began to say, and an empty line
  // for each stop (a new line, a tone, the switch, the end).
  const std::vector<SpeechLine>& VoiceTold() const { return voice_.told; }

  // --- Machine -------------------------------------------------------------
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
  void Speak(std::string_view utf8) override;
  void SpeakBeforeTune(std::string_view utf8, int hundredths) override;
  void StartGraphics() override;
  uint8_t* ScreenMemory() override { return screen_.data(); }
  void ScreenChanged() override { ++screen_changes_; }
  bool ReadPicture(std::string_view name, std::vector<uint8_t>& bytes) override;
  void Notice(std::string_view line) override;
  void Record(const DrawRecord& record) override;
  void SetTextColor(int colour) override { terminal_.SetColour(colour); }
  void ClearTextScreen() override { terminal_.Clear(); }
  void SetCursor(int column, int row) override { terminal_.SetCursor(column, row); }
  void WriteText(std::string_view cp437) override { terminal_.Write(cp437); }
  void RestoreTextMode() override;
  [[noreturn]] void EndProgram(int code) override;

 private:
  void Tick();
  void Poll(PollKind kind);
  // Records the scanning light's changes and says each band's word.
  void FollowScanner();
  void RunDue(std::multimap<int64_t, Action>& actions);
  void Log(Event::Kind kind, int value = 0, int value2 = 0);
  SpeechLine LineNow(std::string_view text) const;

  // The voice writes down what it is told, at the moment it is told.
  class RecordingVoice : public Voice {
   public:
    explicit RecordingVoice(const ScriptMachine& machine) : machine_(machine) {}
    void Say(std::string_view utf8) override { told.push_back(machine_.LineNow(utf8)); }
    void Stop() override { told.push_back(machine_.LineNow("")); }
    std::optional<int64_t> LineMicroseconds(std::string_view utf8) const override {
      const auto it = machine_.options_.voice_line_us.find(utf8);
      if (it == machine_.options_.voice_line_us.end()) return std::nullopt;
      return it->second;
    }
    std::vector<SpeechLine> told;

   private:
    const ScriptMachine& machine_;
  };

  Options options_;
  int64_t now_us_ = 0;
  std::multimap<int64_t, Action> scheduled_;
  std::multimap<int64_t, Action> scheduled_any_read_;
  Action child_;
  MouseDriver mouse_;
  PointerPolicy pointer_{mouse_};
  KeyBuffer keys_;
  std::vector<uint8_t> screen_;
  std::vector<Event> events_;
  std::string text_output_;
  std::vector<std::string> notices_;
  std::string last_picture_found_;
  TextTerminal terminal_;
  std::string keys_read_;
  std::vector<SpeechLine> lines_asked_;
  RecordingVoice voice_{*this};
  SpeechGate speech_{voice_, options_.voice,
                     options_.settings.language.value_or(Language::kSpanish)};
  KeyRouter key_router_{keys_};
  Scanner scanner_{options_.settings, keys_};
  ScanWords scan_words_{speech_};
  bool graphics_started_ = false;
  int speaker_hz_ = 0;
  int64_t screen_changes_ = 0;
  int64_t polls_with_speaker_on_ = 0;
  int64_t clock_reads_ = 0;
  int64_t polls_ = 0;
  bool in_poll_ = false;
  PollKind current_poll_ = PollKind::kNone;
};

// Runs f (the program, or part of it) until the program ends; returns the
// exit code, or -1 if f returned without ending it.
template <typename F>
int ExitCodeOf(F f) {
  try {
    f();
  } catch (const ProgramEnded& e) {
    return e.code;
  }
  return -1;
}

}  // namespace host
