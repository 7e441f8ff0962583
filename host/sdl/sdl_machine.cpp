#include "host/sdl/sdl_machine.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/sdl/leave_signals.h"
#include "host/sdl/picture_search.h"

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

}  // namespace

SdlMachine::SdlMachine()
    : clock_(LocalTimeSinceMidnight(), std::chrono::steady_clock::now()),
      terminal_(WriteToStdout, isatty(1) != 0),
      screen_(kScreenPixels, 0),
      picture_folders_(PictureFolders(ExecutableFolder(), CUERPO_BUILD_PICTURES)) {
  // The game's own leaving comes first: SDL would turn the signals into a
  // quit event that nobody polls during a busy wait.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Alt+Tab away from the game must not minimise it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Touch is taken as touch; the mouse events SDL makes up from it are not
  // needed and would press the button twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  InstallLeaveSignals();
  trace_.OpenFromEnvironment();
  speaker_.SetTrace(&trace_);
  if (trace_.On()) trace_.Line("start " + std::to_string(getpid()));
}

SdlMachine::~SdlMachine() { CleanUp(); }

bool SdlMachine::DisplayWithPointer() {
  if (display_ != Display::kUntried) return display_ == Display::kPointer;
  display_ = Display::kNone;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Without a display SDL falls back to drivers that draw into memory:
  // there is no pointer to read there.
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  display_ = Display::kPointer;
  if (trace_.On()) trace_.Line("display " + std::string(driver));
  return true;
}

void SdlMachine::LeaveIfAsked() {
  if (leave_asked_ || LeaveSignalled()) EndProgram(1);
}

bool SdlMachine::Serve() {
  LeaveIfAsked();
  bool happened = false;
  auto now = Steady::now();
  // The display's socket is watched by the rests: a rest that the display
  // cuts short asks for the pump, so a read that does not rest need not
  // look at the socket itself.
  if (pump_due_ || !display_socket_.Known() || now - last_pump_ >= kLongestUnpumped ||
      now < input_until_) {
    pump_due_ = false;
    happened = TakeEvents();
    last_pump_ = now;
    LeaveIfAsked();
  }
  happened = PresentIfChanged() || happened;
  if (happened) rest_plan_.Happened();
  return happened;
}

bool SdlMachine::TakeEvents() {
  if (display_ != Display::kPointer) return false;
  bool any = false;
  // One pump for all that is pending: SDL_PollEvent would pump again for
  // every event it returns.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (trace_.On()) TraceInput(event);
    Handle(event);
    any = true;
  }
  // What the handling asked of the display may have queued more.
  if (any) pump_due_ = true;
  return any;
}

void SdlMachine::TraceInput(const SDL_Event& event) {
  char line[96];
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      std::snprintf(line, sizeof line, "input %s %d %d%s",
                    event.type == SDL_KEYDOWN ? "key-down" : "key-up", event.key.keysym.sym,
                    event.key.keysym.mod, event.key.repeat ? " repeat" : "");
      break;
    case SDL_TEXTINPUT: {
      // The text's bytes in hexadecimal: it may hold spaces or any UTF-8.
      int n = std::snprintf(line, sizeof line, "input text ");
      for (const char* c = event.text.text; *c != '\0' && n < static_cast<int>(sizeof line) - 3;
           ++c) {
        n += std::snprintf(line + n, sizeof line - n, "%02x", static_cast<unsigned char>(*c));
      }
      break;
    }
    case SDL_MOUSEMOTION:
      std::snprintf(line, sizeof line, "input motion %d %d", event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      std::snprintf(line, sizeof line, "input %s %d %d %d",
                    event.type == SDL_MOUSEBUTTONDOWN ? "button-down" : "button-up",
                    event.button.button, event.button.x, event.button.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      std::snprintf(line, sizeof line, "input %s %.4f %.4f",
                    event.type == SDL_FINGERDOWN ? "finger-down"
                    : event.type == SDL_FINGERUP ? "finger-up"
                                                 : "finger-motion",
                    event.tfinger.x, event.tfinger.y);
      break;
    default:
      return;  // window and device events are no input
  }
  trace_.Line(line);
}

void SdlMachine::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      input_until_ = Steady::now() + kAfterInput;
      break;
    default:
      break;
  }
  switch (event.type) {
    case SDL_QUIT:
      leave_asked_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          leave_asked_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          window_.OutputChanged();
          pointer_.Update();
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          pointer_.Update();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          redraw_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      redraw_ = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      window_.OutputChanged();
      redraw_ = true;
      screen_changed_ = true;
      break;
    case SDL_KEYDOWN: {
      auto action =
          key_router_.KeyDown(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
      if (action == KeyAction::Kind::kLeave) leave_asked_ = true;
      if (action == KeyAction::Kind::kToggleFullScreen) {
        window_.ToggleFullScreen();
        pointer_.Update();
        redraw_ = true;
      }
      break;
    }
    case SDL_TEXTINPUT:
      key_router_.Text(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      pointer_.OnMotion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointer_.OnButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      pointer_.OnFinger(event.tfinger);
      break;
    case SDL_AUDIODEVICEREMOVED:
      if (!event.adevice.iscapture) speaker_.OnDeviceRemoved(event.adevice.which);
      break;
    case SDL_AUDIODEVICEADDED:
      if (!event.adevice.iscapture) speaker_.OnDeviceAdded();
      break;
    default:
      break;
  }
}

bool SdlMachine::PresentIfChanged() {
  if (!window_.IsOpen()) return false;
  PointerView pointer;
  if (mouse_.Visible()) pointer = {true, mouse_.X(), mouse_.Y()};
  if (!screen_changed_ && !redraw_ && pointer == shown_pointer_) return false;
  if (trace_.On()) trace_.Line("presenting");
  window_.Present(screen_.data(), screen_changed_, pointer);
  // The window system's library reads what the display sent while it
  // waited for the presenting: take those events at the next read.
  pump_due_ = true;
  ++frames_presented_;
  if (trace_.On()) {
    trace_.Line("frame " + std::to_string(frames_presented_) +
                (screen_changed_ ? " screen"
                 : redraw_       ? " redraw"
                                 : " pointer"));
  }
  screen_changed_ = false;
  redraw_ = false;
  shown_pointer_ = pointer;
  return true;
}

void SdlMachine::Rest(Read read) {
  const Steady::time_point now = Steady::now();
  Steady::time_point until;
  if (read == Read::kClock) {
    until = rest_plan_.ClockRead(now, shown_until_);
  } else {
    shown_until_ = {};  // the next read of the clock is the first of a run
    until = now < input_until_ ? now + kRestAfterInput : rest_plan_.Poll(now);
  }
  // Cut short when the display sends something, which this read then takes
  // at once.
  if (display_socket_.RestUntil(until)) {
    pump_due_ = true;
    Serve();
  }
}

void SdlMachine::ReadTimeOfDay(uint16_t& hour, uint16_t& minute, uint16_t& second,
                               uint16_t& hundredths) {
  if (!Serve()) Rest(Read::kClock);
  const Steady::time_point now = Steady::now();
  TimeOfDay t = clock_.At(now);
  shown_until_ = clock_.NextChange(now);
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.hundredths;
}

bool SdlMachine::MouseReset() {
  LeaveIfAsked();
  mouse_.Reset();
  bool present = DisplayWithPointer();
  pointer_.Update();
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

void SdlMachine::MouseRead(int16_t& x, int16_t& y, uint16_t& buttons) {
  // A read that answers something new does not rest first, nor does the
  // read after it: the game acts on what it was told, and its poll asks
  // whether a key is waiting before it looks at the buttons it just read.
  const bool news = mouse_.X() != shown_mouse_.x || mouse_.Y() != shown_mouse_.y ||
                    mouse_.Buttons() != shown_mouse_.buttons;
  if (!Serve() && !news && !told_news_) Rest(Read::kPoll);
  mouse_.Read(x, y, buttons);
  told_news_ = x != shown_mouse_.x || y != shown_mouse_.y || buttons != shown_mouse_.buttons;
  shown_mouse_ = {x, y, buttons};
}

void SdlMachine::MouseSetXRange(int16_t min, int16_t max) {
  LeaveIfAsked();
  mouse_.SetXRange(min, max);
  pointer_.Update();
  pump_due_ = true;
}

void SdlMachine::MouseSetYRange(int16_t min, int16_t max) {
  LeaveIfAsked();
  mouse_.SetYRange(min, max);
  pointer_.Update();
  pump_due_ = true;
}

bool SdlMachine::KeyWaiting() {
  // A waiting key is answered at once: the game asks twice before it
  // reads (its poll, then its choice key). Asked on and on about a key it
  // leaves waiting, the read rests.
  const bool news = keys_.Waiting() && key_waiting_told_ < kKeyWaitingToldAtOnce;
  if (!Serve() && !news && !told_news_) Rest(Read::kPoll);
  const bool waiting = keys_.Waiting();
  key_waiting_told_ = waiting ? key_waiting_told_ + 1 : 0;
  told_news_ = waiting && key_waiting_told_ <= kKeyWaitingToldAtOnce;
  return waiting;
}

uint8_t SdlMachine::ReadKeyChar() {
  // The PC's read waits for a key; so does this one, answering the window
  // meanwhile.
  Serve();
  while (!keys_.Waiting()) {
    if (!Serve()) Rest(Read::kPoll);
  }
  key_waiting_told_ = 0;
  return keys_.Read();
}

void SdlMachine::SpeakerOn(uint16_t hz) {
  LeaveIfAsked();
  if (!speaker_tried_) {
    speaker_tried_ = true;
    speaker_.Open();
    if (trace_.On()) trace_.Line(speaker_.IsOpen() ? "sound" : "sound none");
  }
  if (trace_.On()) trace_.Line("speaker " + std::to_string(hz));
  speaker_.Sound(hz);
}

void SdlMachine::SpeakerOff() {
  LeaveIfAsked();
  if (trace_.On()) trace_.Line("speaker 0");
  speaker_.Sound(0);
}

void SdlMachine::StartGraphics() {
  LeaveIfAsked();
  std::fill(screen_.begin(), screen_.end(), 0);  // the mode set clears the screen
  screen_changed_ = true;
  if (DisplayWithPointer() && !window_.IsOpen()) {
    if (!window_.Open()) {
      std::fprintf(stderr, "cuerpo: no window could be opened: %s\n", SDL_GetError());
    }
    display_socket_.Attach(window_.Window());
    pointer_.Update();
    if (trace_.On()) trace_.Line("window");
  }
  if (!speaker_tried_) {
    speaker_tried_ = true;
    speaker_.Open();
    if (trace_.On()) trace_.Line(speaker_.IsOpen() ? "sound" : "sound none");
  }
  PresentIfChanged();
}

std::string SdlMachine::LocatePicture(std::string_view name) {
  if (trace_.On()) trace_.Line("picture " + std::string(name));
  return FindPicture(name, picture_folders_,
                     [](const std::string& path) { return access(path.c_str(), R_OK) == 0; });
}

void SdlMachine::SetTextColor(int colour) {
  LeaveIfAsked();
  terminal_.SetColor(colour);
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
  speaker_.SetTrace(nullptr);
  trace_.Close();
  pointer_.Release();
  display_socket_.Detach();
  window_.Close();
  if (display_ == Display::kPointer) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  display_ = Display::kNone;
  SDL_Quit();
  terminal_.Restore();
  std::fflush(stdout);
}

void SdlMachine::EndProgram(int code) {
  CleanUp();
  std::exit(code);
}

}  // namespace host::sdl
