#include "host/web/web_machine.h"

#include <algorithm>
#include <cstdio>

#include "host/common/doll_tap.h"
#include "host/common/picture_lookup.h"
#include "host/common/pointer_arrow.h"
#include "host/common/pointer_policy.h"
#include "host/common/scan_light.h"
#include "host/common/trace_lines.h"
#include "host/web/page.h"

namespace host::web {

namespace {

WebMachine* current = nullptr;

// The arrow's picture as the RGBA bytes a canvas takes.
std::vector<uint8_t> ArrowRgba() {
  std::vector<uint8_t> rgba;
  for (uint32_t argb : ArrowArgb()) {
    rgba.insert(rgba.end(), {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                             static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)});
  }
  return rgba;
}

}  // namespace

WebMachine* CurrentWebMachine() { return current; }

WebMachine::WebMachine()
    : PacedMachine(Steady::now()),
      terminal_([](std::string_view utf8) { PageText(utf8); }, false),
      screen_(kScreenPixels, 0),
      speech_(voice_, PageSpeechOn(), PageLanguage()) {
  current = this;
  PageGameWaitsForChild(false);  // the page's speaker may outlive a run
  UseSettings();
  ListenForDollTaps(pointer_policy_, mouse_, speech_);
  const std::vector<uint8_t> arrow = ArrowRgba();
  PageSetPointerPicture(arrow.data(), kArrowWidth, kArrowHeight);
  PageTraceLine("start");
  if (PageHoldsAtStart()) OnHold(true);
}

void WebMachine::PageTraceLine(std::string_view what) { PageTrace(what); }

void WebMachine::UseSettings() {
  SettingsRead read;
  ApplyAddressQuery(PageSettings(), read);
  // A choice that is not one: one line on the console, and its default.
  for (const std::string& complaint : read.complaints) {
    std::fprintf(stderr, "cuerpo: %s\n", complaint.c_str());
    PageTraceLine("setting refused: " + complaint);
  }
  key_router_.KeepEscape(read.settings.esc_kept);
  scanner_.Configure(read.settings);
  tunes_at_start_ = read.settings.tunes;
  if (scanner_.On()) PageTraceLine("scanning " + std::to_string(scanner_.Switches()));
}

void WebMachine::ScanLightChanged(bool newly_lit) {
  light_ = scanner_.Lit();
  screen_changed_ = true;
  PageTraceLine(light_ ? "light " + std::to_string(*light_ + 1) : "light out");
  if (!newly_lit || !light_) return;
  const std::string_view word = scan_words_.BandLit(*light_, tone_on_, NowMicros());
  if (!word.empty()) PageTraceLine("light word " + std::string(word));
}

WebMachine::Steady::time_point WebMachine::Now() const {
  return (stopped_ != 0 ? stopped_since_ : Steady::now()) - stopped_total_;
}

double WebMachine::GameMilliseconds() const {
  return std::chrono::duration<double, std::milli>(Now().time_since_epoch()).count();
}

void WebMachine::Input() {
  input_came_ = true;
  pacing_.InputCame(Now());
}

bool WebMachine::Serve() {
  bool happened = input_came_;
  input_came_ = false;
  happened = PresentIfChanged() || happened;
  if (happened) pacing_.Happened();
  return happened;
}

bool WebMachine::PresentIfChanged() {
  if (!graphics_) return false;
  bool presented = false;
  if (screen_changed_) {
    screen_changed_ = false;
    // The scanning light goes over a copy: screen memory stays the game's.
    const uint8_t* shown = screen_.data();
    if (light_) {
      lit_screen_ = screen_;
      DrawScanLight(lit_screen_.data(), *light_);
      shown = lit_screen_.data();
    }
    const FrameRows::Rows rows = frame_rows_.Update(shown);
    if (!rows.Empty()) {
      PagePutRows(frame_rows_.Rgba(), rows.begin, rows.end);
      ++frames_;
      presented = true;
      PageTraceLine(FrameTraceLine(frames_, FrameCause::kScreen));
    }
  }
  // The arrow is a mouse's, and no switch's.
  PointerShown pointer{mouse_.Visible() && !by_touch_ && !scanner_.On(), mouse_.X(), mouse_.Y(),
                       picture_};
  if (!pointer.visible) pointer.x = pointer.y = -1;
  if (pointer != pointer_shown_) {
    const PixelRect place = ArrowPlace(picture_, pointer.x, pointer.y);
    PageShowPointer(pointer.visible, place.x, place.y, place.w, place.h);
    pointer_shown_ = pointer;
    if (!presented) {
      ++frames_;
      PageTraceLine(FrameTraceLine(frames_, FrameCause::kPointer));
    }
    presented = true;
  }
  return presented;
}

void WebMachine::RestUntil(Steady::time_point until) {
  // A poll's rest is the game waiting for an answer; any other is a wait
  // on its clock. While scanning, the light moves and names its band with
  // no press, so the game never only waits for the child then.
  FollowWaitsForChild(polling_ && !scanner_.On());
  polling_ = false;
  const Steady::time_point now = Now();
  if (until <= now && stopped_ == 0) return;
  PageRest(std::chrono::duration<double, std::milli>(until - now).count());
  Serve();
}

void WebMachine::FollowWaitsForChild(bool waits) {
  if (waits == waits_for_child_) return;
  waits_for_child_ = waits;
  PageGameWaitsForChild(waits);
}

WebMachine::Steady::time_point WebMachine::PollRestUntil(Steady::time_point now) {
  polling_ = true;
  const Steady::time_point until = pacing_.PollRest(now);
  // The desktop's polls rest 16 ms at most so that what its display's
  // connection does not bring is seen. Here every event of the page wakes
  // the rest at once, so once the polls rest their longest they rest until
  // input comes, looking again only a few times a second.
  return until - now >= Pacing::kLongestPollRest ? now + kIdlePollRest : until;
}

bool WebMachine::MouseReset() {
  mouse_.Reset();
  pointer_policy_.Forget();
  // Scanning needs no pointing device: the switch is enough.
  const bool present = PageHasPointingDevice() || scanner_.On();
  // Tunes off from the start: the "m" the adult would type, read by the
  // game's first drain of the keyboard.
  tunes_ = true;  // a fresh run's switch
  own_m_waiting_ = present && !tunes_at_start_;
  if (own_m_waiting_) keys_.PushChar('m');
  return present;
}

void WebMachine::MouseShow() { mouse_.Show(); }
void WebMachine::MouseHide() { mouse_.Hide(); }

void WebMachine::MouseSetXRange(int16_t min, int16_t max) { mouse_.SetXRange(min, max); }
void WebMachine::MouseSetYRange(int16_t min, int16_t max) { mouse_.SetYRange(min, max); }

void WebMachine::SpeakerOn(uint16_t hz) {
  // Speech never sounds over a tone.
  speech_.Hush();
  const double at = GameMilliseconds();
  PageTraceLine(SpeakerTraceLine(hz) + " at " + std::to_string(at));
  PageSound(hz, at);
  tone_on_ = true;
}

void WebMachine::SpeakerOff() {
  const double at = GameMilliseconds();
  PageTraceLine(SpeakerTraceLine(0) + " at " + std::to_string(at));
  PageSound(0, at);
  tone_on_ = false;
}

void WebMachine::Speak(std::string_view utf8) {
  PageTraceLine(SayTraceLine(utf8));
  scan_words_.GameSaid(utf8, NowMicros());
  speech_.Speak(utf8);
}

void WebMachine::SpeakBeforeTune(std::string_view utf8, int hundredths) {
  PageTraceLine(SayTraceLine(utf8));
  speech_.SpeakBeforeTune(utf8, int64_t{hundredths} * 10000);
}

void WebMachine::PageVoice::Say(std::string_view utf8) { PageSay(utf8); }
void WebMachine::PageVoice::Stop() { PageStopSaying(); }
std::optional<int64_t> WebMachine::PageVoice::LineMicroseconds(std::string_view utf8) const {
  const double seconds = PageLineSeconds(utf8);
  if (seconds < 0) return std::nullopt;
  return static_cast<int64_t>(seconds * 1e6);
}

void WebMachine::SwitchSpeech(bool on) {
  speech_.Switch(on);
  PageTraceLine(SpeechSwitchTraceLine(on));
  PageSpeechSwitched(on);
}

void WebMachine::StartGraphics() {
  std::fill(screen_.begin(), screen_.end(), 0);  // the mode set clears the screen
  screen_changed_ = true;
  graphics_ = true;
  PageGraphics(true);
  PresentIfChanged();
}

bool WebMachine::ReadPicture(std::string_view name, std::vector<uint8_t>& bytes) {
  PageTraceLine("picture " + std::string(name));  // as the trace's lines name it
  // The pictures come from the site's pack, unpacked by the page before the
  // program started.
  static const std::vector<PictureSource> kPack{
      [](const std::string& wanted, std::vector<uint8_t>& read) {
        return PageReadPicture(wanted, read) ? PictureFind::kRead : PictureFind::kAbsent;
      }};
  return LookUpPicture(name, picture_prefixes_, kPack, bytes);
}

void WebMachine::Notice(std::string_view line) {
  // Standard error is the console's warnings (app.js); the trace lets the
  // tests read it.
  std::fprintf(stderr, "cuerpo: %.*s\n", static_cast<int>(line.size()), line.data());
  PageTraceLine("notice " + std::string(line));
}

void WebMachine::Record(const DrawRecord& record) {
  // What the game drew, for the tests and the benchmark to follow the game
  // (the script host records the same).
  auto number = [](int n) { return " " + std::to_string(n); };
  switch (record.kind) {
    case DrawRecord::Kind::kPicture:
      PageTraceLine("drawn " + record.name + number(record.x1) + number(record.y1) +
                    number(record.result));
      break;
    case DrawRecord::Kind::kBar:
      PageTraceLine("bar" + number(record.x1) + number(record.y1) + number(record.x2) +
                    number(record.y2) + number(record.colour));
      break;
    case DrawRecord::Kind::kFloodFill:
      PageTraceLine("fill" + number(record.x1) + number(record.y1) + number(record.colour));
      break;
    default:
      break;
  }
}

void WebMachine::SetTextColor(int colour) { terminal_.SetColour(colour); }

void WebMachine::ClearTextScreen() {
  terminal_.Clear();
  PageClearText();
}

void WebMachine::SetCursor(int column, int row) { terminal_.SetCursor(column, row); }
void WebMachine::WriteText(std::string_view cp437) { terminal_.Write(cp437); }

void WebMachine::RestoreTextMode() {
  PresentIfChanged();
  graphics_ = false;
  PageGraphics(false);
  terminal_.Restore();
}

void WebMachine::EndProgram(int code) {
  PageSound(0, GameMilliseconds());
  speech_.Hush();
  PageTraceLine("end " + std::to_string(code));
  PageEnded(code);
  current = nullptr;
  PageHalt();
}

void WebMachine::OnPointer(PointerChange change, double px, double py, uint16_t bit, bool touch,
                           int id) {
  Input();
  TracePointer(change, px, py, bit, touch);
  // The arrow is a mouse's: drawn while the mouse plays, not under a finger.
  by_touch_ = touch;
  if (scanner_.On()) {
    // A press anywhere is the switch; where the pointer is plays no part.
    const auto which = SwitchOfButton(bit == 2 && !touch, scanner_.Switches());
    if (change == PointerChange::kDown) scanner_.SwitchDown(which, NowMicros());
    if (change == PointerChange::kUp) scanner_.SwitchUp(which, NowMicros());
    return;
  }
  const ScreenPoint p = ScreenPointAt(picture_, px, py);
  if (touch) {
    OnFinger(change, p, id);
  } else {
    OnMouse(change, p, bit);
  }
}

void WebMachine::TracePointer(PointerChange change, double px, double py, uint16_t bit,
                              bool touch) {
  const bool down = change == PointerChange::kDown;
  if (touch) {
    const FingerChange finger = change == PointerChange::kMove ? FingerChange::kMotion
                                : down                         ? FingerChange::kDown
                                                               : FingerChange::kUp;
    PageTraceLine(FingerTraceLine(finger, (px - picture_.x) / std::max(picture_.w, 1),
                                  (py - picture_.y) / std::max(picture_.h, 1)));
  } else if (change == PointerChange::kMove) {
    PageTraceLine(MotionTraceLine(static_cast<int>(px), static_cast<int>(py)));
  } else {
    PageTraceLine(ButtonTraceLine(down, bit, static_cast<int>(px), static_cast<int>(py)));
  }
}

void WebMachine::OnMouse(PointerChange change, ScreenPoint p, uint16_t bit) {
  switch (change) {
    case PointerChange::kMove:
      pointer_policy_.MouseMove(p);
      break;
    case PointerChange::kDown:
      if (pointer_policy_.MouseDown(p, bit) != PointerPolicy::Press::kTaken) {
        PageTraceLine("ignored press");
      }
      break;
    case PointerChange::kUp:
      pointer_policy_.MouseUp(p, bit);
      break;
  }
}

void WebMachine::OnFinger(PointerChange change, ScreenPoint p, int id) {
  switch (change) {
    case PointerChange::kMove:
      pointer_policy_.FingerMove(p, id);
      break;
    case PointerChange::kDown:
      if (pointer_policy_.FingerDown(p, id) != PointerPolicy::Press::kTaken) {
        PageTraceLine("ignored press");
      }
      break;
    case PointerChange::kUp:
      pointer_policy_.FingerUp(p, id);
      break;
  }
}

PageKey WebMachine::OnKeyDown(const BrowserKey& key, bool repeat) {
  Input();
  const KeyPress press = KeyPressOf(key);
  PageTraceLine(KeyTraceLine(true, static_cast<int>(press.key) * 256 + press.code,
                             (press.shift ? 1 : 0) | (press.ctrl ? 2 : 0) | (press.alt ? 4 : 0),
                             repeat));
  if (const auto which = SwitchOfKey(press, scanner_.Switches())) {
    if (!repeat) scanner_.SwitchDown(*which, NowMicros());
    PageTraceLine("key to the switch");
    return PageKey::kGames;
  }
  // The shared table decides; the page only acts on its answer.
  PageKey answer = PageKeyFor(TranslateKeyDown(press), key);
  if (answer != PageKey::kBrowsers) {
    const KeyAction::Kind action = key_router_.KeyDown(press, repeat);
    if (action == KeyAction::Kind::kToggleSpeech) SwitchSpeech(!speech_.On());
    // Holding Alt+Enter switches once; the repeats are still not the browser's.
    if (action != KeyAction::Kind::kToggleFullScreen && answer == PageKey::kFullScreen) {
      answer = PageKey::kGames;
    }
    if (const std::string_view text = TypedText(key); !text.empty()) OnText(text);
  }
  PageTraceLine(answer == PageKey::kBrowsers ? "key to the browser"
                : answer == PageKey::kGames  ? "key to the game"
                                             : "key to the full-screen switch");
  return answer;
}

void WebMachine::CharacterRead(uint8_t c) {
  // The game's rule (sound/sound_switch.h): each "m" (109) or "M" (77) it
  // reads turns the tunes' switch, the scan code of an extended key too.
  if (c != 'm' && c != 'M') return;
  tunes_ = !tunes_;
  if (own_m_waiting_) {
    own_m_waiting_ = false;  // the adult's choice, already where it is kept
    return;
  }
  PageTraceLine(tunes_ ? "tunes on" : "tunes off");
  PageTunesSwitched(tunes_);
}

bool WebMachine::OnKeyUp(const BrowserKey& key) {
  const auto which = SwitchOfKey(KeyPressOf(key), scanner_.Switches());
  if (!which) return false;
  Input();
  scanner_.SwitchUp(*which, NowMicros());
  return true;
}

void WebMachine::OnText(std::string_view utf8) {
  Input();
  PageTraceLine(TextTraceLine(utf8));
  key_router_.Text(utf8);
}

void WebMachine::OnResize(int width, int height) {
  picture_ = FitScreen(width, height);
  PagePlaceScreen(picture_.x, picture_.y, picture_.w, picture_.h);
}

void WebMachine::Stop(int reason, bool on) {
  const int stopped = on ? stopped_ | reason : stopped_ & ~reason;
  if (stopped == stopped_) return;
  const Steady::time_point now = Steady::now();
  if (stopped_ == 0) stopped_since_ = now;
  if (stopped == 0) stopped_total_ += now - stopped_since_;
  stopped_ = stopped;
  if (reason == kHidden) PageTraceLine(on ? "hidden" : "shown");
  if (reason == kHeld) PageTraceLine(on ? "held" : "released");
  Input();
}

}  // namespace host::web
