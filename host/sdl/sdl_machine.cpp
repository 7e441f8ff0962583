#include "host/sdl/sdl_machine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/common/doll_tap.h"
#include "host/common/picture_folder.h"
#include "host/common/picture_search.h"
#include "host/common/trace_lines.h"
#include "host/common/voice_pack_search.h"
#include "host/sdl/event_pump.h"

#ifndef CUERPO_BUILD_PICTURES
#define CUERPO_BUILD_PICTURES ""
#endif

namespace host::sdl {

namespace {

void WriteToStdout(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return "";
  std::string folder(base);
  SDL_free(base);
  return folder;
}

// The current directory first, so that pictures beside the player's own
// files win, then the installed and built folders.
std::vector<PictureSource> PictureSources(const std::vector<std::string>& folders) {
  std::vector<PictureSource> sources{PictureFolder("")};
  for (const std::string& folder : folders) sources.push_back(PictureFolder(folder));
  return sources;
}

// A language's own folder ("ca/"), looked in before the plain names; none
// for Spanish.
std::vector<std::string> PicturePrefixes(Language language) {
  if (language == Language::kSpanish) return {};
  return {PictureSubfolder(language)};
}

}  // namespace

SdlMachine::SdlMachine(Language language, const Settings& settings)
    : PacedMachine(Pacing::Clock::now()),
      terminal_(WriteToStdout, isatty(1) != 0),
      language_(language),
      picture_folders_(PictureFolders(ExecutableFolder(), CUERPO_BUILD_PICTURES)),
      picture_sources_(PictureSources(picture_folders_)),
      picture_prefixes_(PicturePrefixes(language)) {
  // The game's own leaving comes first: SDL would turn the signals into a
  // quit event that nobody polls during a busy wait.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Alt+Tab away from the game must not minimise it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Touch is taken as touch; the mouse events SDL makes up from it are not
  // needed and would press the button twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  InstallLeaveSignals();
  key_router_.KeepEscape(settings.esc_kept);
  scanner_.Configure(settings);
  if (scanner_.On()) presenter_.HidePointer();
  tunes_at_start_ = settings.tunes;
  trace_.OpenFromEnvironment();
  speaker_.SetTrace(&trace_);
  ListenForDollTaps(pointer_.Policy(), mouse_, speech_);
  if (trace_.On()) trace_.Line("start " + std::to_string(getpid()));
  LoadVoices(settings.voice_folder);
}

void SdlMachine::LoadVoices(std::string_view voice_folder) {
  voices_.Load(RecordedPackPaths(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), voice_folder,
                                 ExecutableFolder()),
               OwnVoicePackPaths(picture_folders_, language_));
  if (!trace_.On()) return;
  if (!voices_.RecordedPath().empty()) trace_.Line("voice pack " + voices_.RecordedPath());
  if (!voices_.OwnPath().empty()) trace_.Line("own voice " + voices_.OwnPath());
}

SdlMachine::~SdlMachine() { CleanUp(); }

void SdlMachine::ScanLightChanged(bool newly_lit) {
  const std::optional<int> lit = scanner_.Lit();
  presenter_.SetLight(lit);
  if (trace_.On()) trace_.Line(lit ? "light " + std::to_string(*lit + 1) : "light out");
  if (!newly_lit || !lit) return;
  const std::string_view word = scan_words_.BandLit(*lit, tone_on_, ScanMicros(Now()));
  if (!word.empty() && trace_.On()) trace_.Line("light word " + std::string(word));
}

void SdlMachine::LeaveIfAsked() {
  if (leave_.Asked()) EndProgram(1);
}

bool SdlMachine::Serve() {
  LeaveIfAsked();
  speaker_.Tend();
  voices_.Tend();
  bool happened = false;
  // The display's connection is watched by the rests: a rest that the
  // display cuts short asks for the events, so a read that does not rest
  // need not look at the connection itself.
  if (pacing_.EventsDue(Pacing::Clock::now(), display_socket_.Known())) {
    if (display_.Open() && TakeEvents(trace_, dispatch_)) {
      // Input after a rest (the pointer moving towards the palette, a
      // press) comes before the answer's line: the voice gets ready.
      voice_.Prepare();
      // What the handling asked of the display may have queued more.
      pacing_.DisplayTalked();
      happened = true;
    }
    LeaveIfAsked();
  }
  happened = Present() || happened;
  if (happened) pacing_.Happened();
  return happened;
}

bool SdlMachine::Present() {
  if (!presenter_.PresentIfChanged()) return false;
  // The window system's library reads what the display sent while it
  // waited for the presenting: take those events at the next read.
  pacing_.DisplayTalked();
  return true;
}

void SdlMachine::RestUntil(Pacing::Time until) {
  if (display_socket_.RestUntil(until)) {
    pacing_.DisplayTalked();
    Serve();
  }
}

bool SdlMachine::MouseReset() {
  LeaveIfAsked();
  mouse_.Reset();
  pointer_.Policy().Forget();
  bool present = display_.WithPointer();
  pointer_.Update();
  // Tunes off from the start: the "m" the adult would type, read by the
  // game's first drain of the keyboard.
  if (present && !tunes_at_start_) keys_.PushChar('m');
  return present;
}

void SdlMachine::MouseShow() {
  LeaveIfAsked();
  mouse_.Show();
}

void SdlMachine::MouseHide() {
  LeaveIfAsked();
  mouse_.Hide();
}

void SdlMachine::MouseSetXRange(int16_t min, int16_t max) {
  LeaveIfAsked();
  mouse_.SetXRange(min, max);
  pointer_.Update();
  pacing_.DisplayTalked();
}

void SdlMachine::MouseSetYRange(int16_t min, int16_t max) {
  LeaveIfAsked();
  mouse_.SetYRange(min, max);
  pointer_.Update();
  pacing_.DisplayTalked();
}

void SdlMachine::SpeakerOn(uint16_t hz) {
  LeaveIfAsked();
  // Speech never sounds over a tone.
  speech_.Hush();
  // A line often follows a tone: the voice gets ready if it rests.
  voice_.Prepare();
  speaker_.OpenOnce();
  if (trace_.On()) trace_.Line(SpeakerTraceLine(hz));
  speaker_.Sound(hz);
  tone_on_ = true;
}

void SdlMachine::SpeakerOff() {
  LeaveIfAsked();
  if (trace_.On()) trace_.Line(SpeakerTraceLine(0));
  speaker_.Sound(0);
  tone_on_ = false;
}

void SdlMachine::Speak(std::string_view utf8) {
  LeaveIfAsked();
  if (trace_.On()) trace_.Line(SayTraceLine(utf8));
  scan_words_.GameSaid(utf8, ScanMicros(Now()));
  speech_.Speak(utf8);
}

void SdlMachine::SpeakBeforeTune(std::string_view utf8, int hundredths) {
  LeaveIfAsked();
  if (trace_.On()) trace_.Line(SayTraceLine(utf8));
  speech_.SpeakBeforeTune(utf8, int64_t{hundredths} * 10000);
}

void SdlMachine::OpenWindow() {
  if (!window_.Open()) {
    // Without its window the game cannot be played nor even left: say why
    // and end.
    const char* reason = SDL_GetError();
    std::fprintf(stderr, "cuerpo: the game's window could not be opened: %s\n",
                 *reason != '\0' ? reason : "the display refused it, SDL gave no reason");
    EndProgram(1);
  }
  display_socket_.Attach(window_.Window());
  pointer_.Update();
  if (trace_.On()) trace_.Line("window");
}

void SdlMachine::StartGraphics() {
  LeaveIfAsked();
  presenter_.Clear();
  if (display_.WithPointer() && !window_.IsOpen()) OpenWindow();
  speaker_.OpenOnce();
  // Connecting takes a while where speech-dispatcher must be started: it
  // is ready by the time the opening pictures have passed.
  voice_.OpenOnce();
  // Nothing is presented yet: the first frame is the first picture the game
  // draws, at its next read, not the cleared screen.
}

bool SdlMachine::ReadPicture(std::string_view name, std::vector<uint8_t>& bytes) {
  if (trace_.On()) trace_.Line("picture " + std::string(name));
  return LookUpPicture(name, picture_prefixes_, picture_sources_, bytes);
}

void SdlMachine::Notice(std::string_view line) {
  std::fprintf(stderr, "cuerpo: %.*s\n", static_cast<int>(line.size()), line.data());
}

void SdlMachine::SetTextColor(int colour) {
  LeaveIfAsked();
  terminal_.SetColour(colour);
}

void SdlMachine::ClearTextScreen() {
  LeaveIfAsked();
  terminal_.Clear();
}

void SdlMachine::SetCursor(int column, int row) {
  LeaveIfAsked();
  terminal_.SetCursor(column, row);
}

void SdlMachine::WriteText(std::string_view cp437) {
  LeaveIfAsked();
  terminal_.Write(cp437);
}

void SdlMachine::RestoreTextMode() {
  LeaveIfAsked();
  pointer_.Release();
  display_socket_.Detach();
  window_.Close();
  terminal_.Restore();
}

void SdlMachine::CleanUp() {
  speaker_.Sound(0);
  speaker_.Close();
  speech_.Hush();
  voice_.Close();
  speaker_.SetTrace(nullptr);
  trace_.Close();
  pointer_.Release();
  display_socket_.Detach();
  window_.Close();
  display_.Close();
  SDL_Quit();
  terminal_.Restore();
  std::fflush(stdout);
}

void SdlMachine::EndProgram(int code) {
  CleanUp();
  std::exit(code);
}

}  // namespace host::sdl
