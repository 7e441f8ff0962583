/*
 * Answers the game's machine calls by moving a virtual clock and appending to a list of events
 * that a test can read afterwards. Pointer and keyboard reads go through Poll, which advances
 * time, runs the input that has come due and only then lets the read look at the mouse or the key
 * buffer. Clock reads tell the mouse and scanner that the game is waiting, and run only the
 * actions meant for any read. The two paths share one flag, so actions never nest. A run ends by
 * exception, from the time limit or from EndProgram.
 */
#include "host/script/script_machine.h"

#include "host/common/doll_tap.h"
#include "host/common/picture_folder.h"

namespace host {

ScriptMachine::ScriptMachine(Options options)
    : options_(std::move(options)),
      screen_(kScreenPixels, 0),
      terminal_([this](std::string_view bytes) { text_output_.append(bytes); },
                options_.stdout_is_terminal) {
  key_router_.KeepEscape(options_.settings.esc_kept);
  ListenForDollTaps(pointer_, mouse_, speech_);
}

void ScriptMachine::SwitchDown(Scanner::Switch which) {
  scanner_.SwitchDown(which, now_us_);
  FollowScanner();
}

void ScriptMachine::SwitchUp(Scanner::Switch which) {
  scanner_.SwitchUp(which, now_us_);
  FollowScanner();
}

// Called after whatever may move the light, so that the event carries the time of the change.
// Bands count from 0 inside the scanner and from 1 in the event: band 2 is logged as 3, leaving 0
// for no light.
void ScriptMachine::FollowScanner() {
  if (!scanner_.TakeChanged()) return;
  Event e;
  e.time_us = now_us_;
  e.kind = Event::Kind::kScanLight;
  e.value = scanner_.Lit() ? *scanner_.Lit() + 1 : 0;
  if (scanner_.TakeNewlyLit()) {
    e.draw.name = std::string(scan_words_.BandLit(*scanner_.Lit(), speaker_hz_ != 0, now_us_));
  }
  events_.push_back(std::move(e));
}

void ScriptMachine::Schedule(int64_t at_us, Action action) {
  scheduled_.emplace(at_us, std::move(action));
}

void ScriptMachine::ScheduleAnyRead(int64_t at_us, Action action) {
  scheduled_any_read_.emplace(at_us, std::move(action));
}

// Keeps the present column. The release is held back until the next Read only if the game was last
// asking; after a clock read, press and release cancel out at once.
void ScriptMachine::Click(int y) {
  mouse_.MoveTo(mouse_.X(), y);
  mouse_.Press(1);
  mouse_.Release(1);
}

void ScriptMachine::Tap(int x, int y) {
  FingerDownAt(x, y, 0);
  FingerUpAt(x, y, 0);
}

// Pushes beyond the buffer's 15 keys are dropped without a sign here, so longer texts must be
// typed in parts with reads between them.
void ScriptMachine::TypeText(const std::string& text) {
  for (char c : text) keys_.PushChar(static_cast<uint8_t>(c));
}

std::vector<std::string> ScriptMachine::PicturesShown() const {
  std::vector<std::string> names;
  for (const Event& e : events_) {
    if (e.kind == Event::Kind::kDraw && e.draw.kind == DrawRecord::Kind::kPicture) {
      names.push_back(e.draw.name);
    }
  }
  return names;
}

std::vector<std::pair<int64_t, int>> ScriptMachine::SpeakerChanges() const {
  std::vector<std::pair<int64_t, int>> changes;
  for (const Event& e : events_) {
    if (e.kind == Event::Kind::kSpeakerOn) changes.emplace_back(e.time_us, e.value);
    if (e.kind == Event::Kind::kSpeakerOff) changes.emplace_back(e.time_us, 0);
  }
  return changes;
}

// Reaching the limit exactly is still allowed; the first tick past it throws, out through the
// game's own code.
void ScriptMachine::Tick() {
  now_us_ += options_.tick_us;
  if (now_us_ > options_.time_limit_us) throw ScriptTimeout{now_us_};
}

void ScriptMachine::RunDue(std::multimap<int64_t, Action>& actions) {
  while (!actions.empty() && actions.begin()->first <= now_us_) {
    // Taken out of the map before it runs, because an action may schedule others into the same
    // map. One added for a time already reached runs in this same loop.
    Action action = std::move(actions.begin()->second);
    actions.erase(actions.begin());
    action(*this);
  }
}

void ScriptMachine::Poll(PollKind kind) {
  Tick();
  current_poll_ = kind;
  ++polls_;
  if (speaker_hz_ != 0) ++polls_with_speaker_on_;
  // Must come before the actions run: a click made by one of them then counts as made while
  // asking, and survives until the Read.
  mouse_.GameAsks();
  scanner_.GameAsks(now_us_);
  FollowScanner();
  // A nested poll has still spent a tick and been counted.
  if (in_poll_) return;  // an action that itself polls does not recurse
  in_poll_ = true;
  RunDue(scheduled_any_read_);
  RunDue(scheduled_);
  if (child_) child_(*this);
  in_poll_ = false;
  current_poll_ = PollKind::kNone;
}

void ScriptMachine::Log(Event::Kind kind, int value, int value2) {
  Event e;
  e.time_us = now_us_;
  e.kind = kind;
  e.value = value;
  e.value2 = value2;
  events_.push_back(std::move(e));
}

void ScriptMachine::ReadTimeOfDay(uint16_t& hour, uint16_t& minute, uint16_t& second,
                                  uint16_t& hundredths) {
  Tick();
  ++clock_reads_;
  mouse_.GameWaits();
  scanner_.GameWaits(now_us_);
  FollowScanner();
  if (!in_poll_) {
    in_poll_ = true;
    RunDue(scheduled_any_read_);
    in_poll_ = false;
  }
  // Wraps at midnight, 8640000 hundredths. From the default start of 3240000, one virtual second
  // gives 3240100, read as 9:00:01.00. With the default tick it takes ten reads to move one
  // hundredth.
  const auto day = static_cast<uint32_t>(
      (options_.start_hundredths + static_cast<uint64_t>(now_us_ / 10000)) % 8640000u);
  hour = static_cast<uint16_t>(day / 360000u);
  minute = static_cast<uint16_t>(day / 6000u % 60u);
  second = static_cast<uint16_t>(day / 100u % 60u);
  hundredths = static_cast<uint16_t>(day % 100u);
}

bool ScriptMachine::MouseReset() {
  // Scanning needs no pointing device: the switch is enough.
  const bool present = options_.mouse_present || scanner_.On();
  Log(Event::Kind::kMouseReset, present ? 1 : 0);
  if (present) mouse_.Reset();
  pointer_.Forget();
  // Tunes off from the start: the "m" the adult would type, read by the
  // game's first drain of the keyboard.
  if (!options_.settings.tunes) keys_.PushChar('m');
  return present;
}

void ScriptMachine::MouseShow() {
  Log(Event::Kind::kMouseShow);
  mouse_.Show();
}

void ScriptMachine::MouseHide() {
  Log(Event::Kind::kMouseHide);
  mouse_.Hide();
}

void ScriptMachine::MouseRead(int16_t& x, int16_t& y, uint16_t& buttons) {
  // Polling first lets input brought by a due action show in this very read.
  Poll(PollKind::kMouseRead);
  mouse_.Read(x, y, buttons);
}

void ScriptMachine::MouseSetXRange(int16_t min, int16_t max) {
  Log(Event::Kind::kSetXRange, min, max);
  mouse_.SetXRange(min, max);
}

void ScriptMachine::MouseSetYRange(int16_t min, int16_t max) {
  Log(Event::Kind::kSetYRange, min, max);
  mouse_.SetYRange(min, max);
}

bool ScriptMachine::KeyWaiting() {
  Poll(PollKind::kKeyWaiting);
  return keys_.Waiting();
}

uint8_t ScriptMachine::ReadKeyChar() {
  // The PC waits for a key; here the script has to bring one.
  while (!keys_.Waiting()) Poll(PollKind::kKeyWaiting);
  const uint8_t c = keys_.Read();
  // An extended key adds two characters here, its 0 and then its scan code.
  keys_read_ += static_cast<char>(c);
  return c;
}

void ScriptMachine::SpeakerOn(uint16_t hz) {
  // Hushed before the tone is logged, so a stop told to the voice counts only the events before
  // the tone.
  speech_.Hush();
  Log(Event::Kind::kSpeakerOn, hz);
  // Zero means off in this field, so a tone of 0 Hz is kept as 1 to count as sounding; the event
  // keeps the 0.
  speaker_hz_ = hz == 0 ? 1 : hz;
}

void ScriptMachine::SpeakerOff() {
  Log(Event::Kind::kSpeakerOff);
  speaker_hz_ = 0;
}

void ScriptMachine::Speak(std::string_view utf8) {
  // Noted before the speech gate decides, so the line is listed even when the voice stays silent.
  lines_asked_.push_back(LineNow(utf8));
  scan_words_.GameSaid(utf8, now_us_);
  speech_.Speak(utf8);
}

void ScriptMachine::SpeakBeforeTune(std::string_view utf8, int hundredths) {
  lines_asked_.push_back(LineNow(utf8));
  scan_words_.GameSaid(utf8, now_us_);
  speech_.SpeakBeforeTune(utf8, int64_t{hundredths} * 10000);
}

ScriptMachine::SpeechLine ScriptMachine::LineNow(std::string_view text) const {
  // The event count orders a line against events that share its virtual time.
  return {now_us_, events_.size(), std::string(text)};
}

void ScriptMachine::StartGraphics() { graphics_started_ = true; }

bool ScriptMachine::ReadPicture(std::string_view name, std::vector<uint8_t>& bytes) {
  // The language's own picture first, as every host finds it.
  std::vector<std::string> prefixes;
  if (speech_.Spoken() != Language::kSpanish)
    prefixes.push_back(PictureSubfolder(speech_.Spoken()));
  std::string found;
  const bool read =
      LookUpPicture(name, prefixes, {PictureFolder(options_.picture_dir)}, bytes, &found);
  last_picture_found_ = read ? options_.picture_dir + "/" + found : std::string();
  return read;
}

void ScriptMachine::Notice(std::string_view line) { notices_.emplace_back(line); }

void ScriptMachine::Record(const DrawRecord& record) {
  Event e;
  e.time_us = now_us_;
  e.kind = Event::Kind::kDraw;
  e.draw = record;
  events_.push_back(std::move(e));
}

void ScriptMachine::RestoreTextMode() {
  Log(Event::Kind::kTextMode);
  graphics_started_ = false;
  terminal_.Restore();
}

void ScriptMachine::EndProgram(int code) {
  // A tone still sounding gets its off event, ahead of the end event.
  if (speaker_hz_ != 0) SpeakerOff();
  speech_.Hush();
  terminal_.Restore();
  Log(Event::Kind::kEnd, code);
  throw ProgramEnded{code};
}

}  // namespace host
