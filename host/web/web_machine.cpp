#include "host/web/web_machine.h"

#include <algorithm>
#include <cstdio>

#include "host/cp437.h"
#include "host/sdl/pointer_arrow.h"
#include "host/web/page.h"

namespace host::web {

namespace {

WebMachine* current = nullptr;

// The arrow's picture as RGBA for the page's pointer.
std::vector<uint8_t> ArrowRgba() {
  std::vector<uint8_t> rgba(size_t(sdl::kArrowWidth) * sdl::kArrowHeight * 4, 0);
  for (int y = 0; y < sdl::kArrowHeight; ++y) {
    for (int x = 0; x < sdl::kArrowWidth; ++x) {
      const char c = sdl::kArrowRows[y][x];
      if (c == ' ') continue;
      uint8_t* p = &rgba[(size_t(y) * sdl::kArrowWidth + x) * 4];
      const uint8_t level = c == 'W' ? 255 : 0;
      p[0] = p[1] = p[2] = level;
      p[3] = 255;
    }
  }
  return rgba;
}

}  // namespace

WebMachine* CurrentWebMachine() { return current; }

WebMachine::WebMachine()
    : terminal_([](std::string_view utf8) { PageText(utf8); }, false),
      screen_(kScreenPixels, 0),
      clock_(sdl::LocalTimeSinceMidnight(), Steady::now()) {
  current = this;
  const std::vector<uint8_t> arrow = ArrowRgba();
  PageSetPointerPicture(arrow.data(), sdl::kArrowWidth, sdl::kArrowHeight);
  PageTraceLine("start");
}

void WebMachine::PageTraceLine(std::string_view what) { PageTrace(what); }

WebMachine::Steady::time_point WebMachine::GameNow() const {
  return (hidden_ ? hidden_since_ : Steady::now()) - hidden_total_;
}

double WebMachine::GameMilliseconds() const {
  return std::chrono::duration<double, std::milli>(GameNow().time_since_epoch()).count();
}

bool WebMachine::Serve() {
  bool happened = input_came_;
  input_came_ = false;
  happened = PresentIfChanged() || happened;
  if (happened) rest_plan_.Happened();
  return happened;
}

bool WebMachine::PresentIfChanged() {
  if (!graphics_) return false;
  bool presented = false;
  if (screen_changed_) {
    screen_changed_ = false;
    const FrameRows::Rows rows = frame_rows_.Update(screen_.data());
    if (!rows.Empty()) {
      PagePutRows(frame_rows_.Rgba(), rows.begin, rows.end);
      ++frames_;
      presented = true;
      PageTraceLine("frame " + std::to_string(frames_) + " screen " + std::to_string(rows.begin) +
                    " " + std::to_string(rows.end));
    }
  }
  PointerShown pointer{mouse_.Visible(), mouse_.X(), mouse_.Y()};
  if (!pointer.visible) pointer.x = pointer.y = -1;
  if (pointer != pointer_shown_) {
    PageShowPointer(pointer.visible, pointer.x, pointer.y);
    pointer_shown_ = pointer;
    presented = true;
  }
  return presented;
}

void WebMachine::Rest(Read read) {
  const Steady::time_point now = GameNow();
  Steady::time_point until;
  if (read == Read::kClock) {
    until = rest_plan_.ClockRead(now, shown_until_);
  } else {
    shown_until_ = {};  // the next read of the clock is the first of a run
    until = rest_plan_.Poll(now);
  }
  if (until <= now && !hidden_) return;
  PageRest(std::chrono::duration<double, std::milli>(until - now).count());
  Serve();
}

void WebMachine::ReadTimeOfDay(uint16_t& hour, uint16_t& minute, uint16_t& second,
                               uint16_t& hundredths) {
  if (!Serve()) Rest(Read::kClock);
  const Steady::time_point now = GameNow();
  sdl::TimeOfDay t = clock_.At(now);
  shown_until_ = clock_.NextChange(now);
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.hundredths;
}

bool WebMachine::MouseReset() {
  mouse_.Reset();
  ignored_buttons_ = 0;
  return PageHasPointingDevice();
}

void WebMachine::MouseShow() { mouse_.Show(); }
void WebMachine::MouseHide() { mouse_.Hide(); }

void WebMachine::MouseRead(int16_t& x, int16_t& y, uint16_t& buttons) {
  // A read that answers something new does not rest first, nor does the
  // read after it: the game acts on what it was told.
  const bool news = mouse_.X() != shown_mouse_.x || mouse_.Y() != shown_mouse_.y ||
                    mouse_.Buttons() != shown_mouse_.buttons;
  if (!Serve() && !news && !told_news_) Rest(Read::kPoll);
  mouse_.Read(x, y, buttons);
  told_news_ = x != shown_mouse_.x || y != shown_mouse_.y || buttons != shown_mouse_.buttons;
  shown_mouse_ = {x, y, buttons};
}

void WebMachine::MouseSetXRange(int16_t min, int16_t max) { mouse_.SetXRange(min, max); }
void WebMachine::MouseSetYRange(int16_t min, int16_t max) { mouse_.SetYRange(min, max); }

bool WebMachine::KeyWaiting() {
  const bool news = keys_.Waiting() && key_waiting_told_ < kKeyWaitingToldAtOnce;
  if (!Serve() && !news && !told_news_) Rest(Read::kPoll);
  const bool waiting = keys_.Waiting();
  key_waiting_told_ = waiting ? key_waiting_told_ + 1 : 0;
  told_news_ = waiting && key_waiting_told_ <= kKeyWaitingToldAtOnce;
  return waiting;
}

uint8_t WebMachine::ReadKeyChar() {
  Serve();
  while (!keys_.Waiting()) {
    if (!Serve()) Rest(Read::kPoll);
  }
  key_waiting_told_ = 0;
  return keys_.Read();
}

void WebMachine::SpeakerOn(uint16_t hz) {
  const double at = GameMilliseconds();
  PageTraceLine("speaker " + std::to_string(hz) + " at " + std::to_string(at));
  PageSound(hz, at);
}

void WebMachine::SpeakerOff() {
  const double at = GameMilliseconds();
  PageTraceLine("speaker 0 at " + std::to_string(at));
  PageSound(0, at);
}

void WebMachine::StartGraphics() {
  std::fill(screen_.begin(), screen_.end(), 0);  // the mode set clears the screen
  screen_changed_ = true;
  graphics_ = true;
  PageGraphics(true);
  PresentIfChanged();
}

std::string WebMachine::LocatePicture(std::string_view name) {
  // The pictures are in the current folder of the page's file system,
  // unpacked there from the site's data file before the program started.
  PageTraceLine("picture " + std::string(name));
  return std::string(name);
}

void WebMachine::Record(const DrawRecord& record) {
  if (record.kind != DrawRecord::Kind::kPicture) return;
  PageTraceLine("drawn " + record.name + " " + std::to_string(record.x1) + " " +
                std::to_string(record.y1) + " " + std::to_string(record.result));
}

void WebMachine::SetTextColor(int colour) { terminal_.SetColor(colour); }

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
  PageTraceLine("end " + std::to_string(code));
  PageEnded(code);
  current = nullptr;
  PageHalt();
}

void WebMachine::OnPointer(PointerChange change, double px, double py, uint16_t bit) {
  Input();
  const sdl::ScreenPoint p = sdl::ScreenPointAt(picture_, px, py);
  char line[80];
  std::snprintf(line, sizeof line, "input %s %d %d %d",
                change == PointerChange::kMove   ? "move"
                : change == PointerChange::kDown ? "down"
                                                 : "up",
                bit, p.x, p.y);
  PageTraceLine(line);
  const bool on_screen = p.x >= 0 && p.x < kScreenWidth && p.y >= 0 && p.y < kScreenHeight;
  const bool in_ranges = on_screen && p.x >= mouse_.MinX() && p.x <= mouse_.MaxX() &&
                         p.y >= mouse_.MinY() && p.y <= mouse_.MaxY();
  switch (change) {
    case PointerChange::kMove:
      mouse_.MoveTo(p.x, p.y);
      break;
    case PointerChange::kDown:
      // A press where the pointer cannot go (on the doll, on the bars) is
      // no answer: on the PC the pointer could not be there to press.
      if (!in_ranges) {
        ignored_buttons_ |= bit;
        PageTraceLine("ignored press");
        break;
      }
      mouse_.MoveTo(p.x, p.y);
      mouse_.Press(bit);
      break;
    case PointerChange::kUp:
      if ((ignored_buttons_ & bit) != 0) {
        ignored_buttons_ &= static_cast<uint16_t>(~bit);
        break;
      }
      mouse_.MoveTo(p.x, p.y);
      mouse_.Release(bit);
      break;
  }
}

void WebMachine::OnKeyChar(uint8_t c) {
  Input();
  PageTraceLine("input char " + std::to_string(c));
  keys_.PushChar(c);
}

void WebMachine::OnKeyExtended(uint8_t scan) {
  Input();
  PageTraceLine("input extended " + std::to_string(scan));
  keys_.PushExtended(scan);
}

void WebMachine::OnText(std::string_view utf8) {
  for (char c : Utf8ToCp437(utf8)) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) continue;  // control characters come as keys
    OnKeyChar(byte);
  }
}

void WebMachine::OnResize(int width, int height) {
  picture_ = sdl::FitScreen(width, height);
  PagePlaceScreen(picture_.x, picture_.y, picture_.w, picture_.h);
}

void WebMachine::OnVisibility(bool hidden) {
  if (hidden == hidden_) return;
  const Steady::time_point now = Steady::now();
  if (hidden) {
    hidden_since_ = now;
  } else {
    hidden_total_ += now - hidden_since_;
  }
  hidden_ = hidden;
  PageTraceLine(hidden ? "hidden" : "shown");
  Input();
}

}  // namespace host::web
