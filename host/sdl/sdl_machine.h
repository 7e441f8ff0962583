// The machine the game runs on in the product: an SDL window for the
// screen and the pointer, the keyboard of that window, the sound output as
// the speaker, the steady clock as the time of day and the terminal that
// started the game as its text screen.
//
// The game polls and busy-waits as it did on the PC. Every read of the
// clock, the pointer or the keyboard therefore also takes the window's
// pending events, presents a changed screen and, when nothing happened,
// rests (the reads are the paced machine's, host/common/paced_machine.h;
// this machine serves the window and rests on the display's connection,
// so input cuts a rest short). The window always answers, every picture is
// on screen before the pause that follows it, and a waiting game costs
// next to no processor time.
//
// The machine only ties its parts together; each part has one job: the
// display's presence, taking events and handing each to its owner, the
// window and the frames shown in it, the pointer, the keys, the speaker,
// the voice, the display's connection for resting, and leaving.
//
// CUERPO_TRACE=FILE writes a trace of input, frames, speaker changes and
// pictures with their times (host/common/event_trace.h).
#pragma once

#include <string>
#include <vector>

#include "host/common/event_trace.h"
#include "host/common/paced_machine.h"
#include "host/common/picture_lookup.h"
#include "host/common/scan_words.h"
#include "host/common/settings.h"
#include "host/common/speech_gate.h"
#include "host/pc/text_terminal.h"
#include "host/sdl/desktop_voice.h"
#include "host/sdl/display_presence.h"
#include "host/sdl/display_socket.h"
#include "host/sdl/event_dispatch.h"
#include "host/sdl/frame_presenter.h"
#include "host/sdl/leave_signals.h"
#include "host/sdl/pointer_input.h"
#include "host/sdl/screen_window.h"
#include "host/sdl/speaker_choice.h"
#include "host/sdl/voice_sources.h"

namespace host::sdl {

class SdlMachine final : public PacedMachine {
 public:
  // Played in `language`: its pictures with words, its lines, its voices.
  // `settings`: the adult's choices (host/common/settings.h), among them a
  // folder that may hold a voice pack (--carpeta-voz).
  explicit SdlMachine(Language language = Language::kSpanish, const Settings& settings = {});
  ~SdlMachine() override;
  SdlMachine(const SdlMachine&) = delete;
  SdlMachine& operator=(const SdlMachine&) = delete;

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
  uint8_t* ScreenMemory() override { return presenter_.Memory(); }
  void ScreenChanged() override { presenter_.ScreenChanged(); }

  bool ReadPicture(std::string_view name, std::vector<uint8_t>& bytes) override;
  void Notice(std::string_view line) override;

  void SetTextColor(int colour) override;
  void ClearTextScreen() override;
  void SetCursor(int column, int row) override;
  void WriteText(std::string_view cp437) override;
  void RestoreTextMode() override;

  [[noreturn]] void EndProgram(int code) override;

 private:
  // What every read does first: takes the window's events when they are
  // due and presents a changed screen. True when anything happened; a read
  // that has nothing new to answer then rests.
  bool Serve() override;
  bool Present();
  // Rests until `until`, less when the display sends something, which the
  // read then takes at once.
  void RestUntil(Pacing::Time until) override;
  // Ends at once when the window was closed or a signal asked for it.
  void LeaveIfAsked();
  void OpenWindow();
  void CleanUp();
  void ScanLightChanged(bool newly_lit) override;

  EventTrace trace_;
  TextTerminal terminal_;
  ScreenWindow window_;
  PointerInput pointer_{mouse_, window_};
  FramePresenter presenter_{window_, mouse_, trace_};
  SpeakerChoice speaker_;
  Language language_;
  DesktopVoice voice_{language_};
  // A recorded pack, speech-dispatcher, the game's own voice, in turn, all
  // of the language.
  VoiceSources voices_{speaker_, voice_, language_};
  // On from the start: the voice itself stays silent where the computer
  // has no voice of the language at all.
  SpeechGate speech_{voices_, true, language_};
  ScanWords scan_words_{speech_};
  bool tunes_at_start_ = true;
  bool tone_on_ = false;
  DisplayPresence display_{trace_};
  DisplaySocket display_socket_;
  LeaveRequest leave_;
  EventDispatch dispatch_{{pacing_, leave_, window_, pointer_, presenter_, key_router_, speaker_,
                           speech_, trace_, scanner_}};
  std::vector<std::string> picture_folders_;
  std::vector<PictureSource> picture_sources_;  // the current directory, then those folders
  std::vector<std::string> picture_prefixes_;   // none yet: the plain names
  void LoadVoices(std::string_view voice_folder);
};

}  // namespace host::sdl
