/*
 * Watches one run from two sides: OnDraw counts the pictures as they are shown, and OnPoll
 * compares the game's globals with the keys read and with the previous poll. Both share the count
 * of silhouettes, which tells which game is being played. Finish comes last, once the program has
 * ended, and judges the recorded key positions, events and voice lines.
 */
#include "run_invariants.h"

#include "game_facts.h"
#include "games/doll_strips.h"
#include "sound/sound_switch.h"

namespace {

constexpr uint8_t kEsc = 27;

std::array<uint8_t, 6> PlacedNow() {
  std::array<uint8_t, 6> flags{};
  for (int k = 1; k <= 6; ++k) flags[k - 1] = PlacedParts[static_cast<BodyPart>(k)];
  return flags;
}

}  // namespace

RunInvariants::RunInvariants(RobustMachine& m) : m_(m) {
  // The lambda holds this object's address, so the object must stay where it is and outlive the
  // machine's last draw.
  m_.ListenToDraws([this](const host::DrawRecord& r) { OnDraw(r); });
}

void RunInvariants::Fail(const std::string& what) {
  // A rule that stays broken is reported again at every poll; the cap keeps the list readable.
  if (failures_.size() < 10) failures_.push_back(what);
}

void RunInvariants::OnDraw(const host::DrawRecord& record) {
  if (record.kind != host::DrawRecord::Kind::kPicture) return;
  const std::string& name = record.name;
  // Noted for every picture, whatever its name, because Finish needs the position of the very last
  // one.
  keys_at_last_picture_ = m_.KeysRead().size();
  if (name == "silueta.pcx") {
    ++silhouettes_;
    keys_at_silhouette_.push_back(m_.KeysRead().size());
    if (silhouettes_ > 2) Fail("more than two silhouettes");
  } else if (silhouettes_ == 0 && name.starts_with("sin")) {
    if (!turns_shown_.insert(name).second) Fail("missing-part turn " + name + " played twice");
  } else if (name == "bien.pcx" && silhouettes_ <= 2) {
    ++right_feedbacks_[silhouettes_];
  }
}

bool RunInvariants::SwitchMatchesKeys() {
  const std::string& keys = m_.KeysRead();
  // keys_counted_ survives between calls, so each poll looks only at the characters read since the
  // one before.
  for (; keys_counted_ < keys.size(); ++keys_counted_) {
    if (IsSoundSwitchKey(static_cast<uint8_t>(keys[keys_counted_]))) ++switch_keys_;
  }
  // After "m4" one switch key has been counted and -1 is expected; after "m4M" it is two, and 1
  // again.
  return soundSwitch == (switch_keys_ % 2 == 0 ? 1 : -1);
}

void RunInvariants::OnPoll() {
  if (m_.SpeakerIsOn()) Fail("the speaker sounds while the game waits for input");
  if (soundSwitch != 1 && soundSwitch != -1) {
    Fail("soundSwitch is " + std::to_string(soundSwitch));
  } else if (!SwitchMatchesKeys()) {
    Fail("soundSwitch " + std::to_string(soundSwitch) + " after " + std::to_string(switch_keys_) +
         " m/M characters");
  }
  const std::array<uint8_t, 6> now = PlacedNow();
  for (int k = 0; k < 6; ++k) {
    if (now[k] > 1) Fail("a PlacedParts flag holds " + std::to_string(now[k]));
    // Only a new silhouette (ResetDoll) may clear a flag.
    if (placed_seen_at_silhouettes_ == silhouettes_ && now[k] < placed_[k]) {
      Fail("part " + std::to_string(k + 1) + " was taken off the doll");
    }
  }
  placed_ = now;
  // Starts at -1, so the first poll compares nothing. After a new silhouette the counts differ
  // once more, and that poll only takes the flags as the new baseline.
  placed_seen_at_silhouettes_ = silhouettes_;
}

void RunInvariants::CheckSpeech() {
  static const std::set<std::string> kLines = {std::string(kMissingPartQuestionSaid),
                                               std::string(kBuildDollQuestionSaid),
                                               std::string(kPointToPartQuestionSaid)};
  for (const auto& line : m_.LinesAsked()) {
    bool known = line.text.empty() || kLines.count(line.text) != 0;
    for (BodyPart part : kAllParts) known = known || line.text == SaidForPart(part);
    if (!known) Fail("the game said \"" + line.text + "\"");
  }
  const auto& events = m_.Events();
  const auto& told = m_.VoiceTold();
  bool speaking = false;
  size_t next = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    // Merges two logs by position: a voice change with events_before 3 takes effect before
    // events[3] is judged, while events[0] to events[2] still see the earlier state.
    for (; next < told.size() && told[next].events_before <= i; ++next) {
      speaking = !told[next].text.empty();
    }
    if (speaking && events[i].kind == host::ScriptMachine::Event::Kind::kSpeakerOn) {
      Fail("a tone started while the voice was speaking");
      return;
    }
  }
  // Voice changes told after the last event were not reached above, and one of them may be what
  // silences the voice.
  for (; next < told.size(); ++next) speaking = !told[next].text.empty();
  if (speaking) Fail("the voice was still speaking when the program ended");
}

std::vector<std::string> RunInvariants::Finish(const RunEnd& end) {
  OnPoll();  // the state the run ended in
  // The recorded positions are counts, so a count of 5 at a silhouette makes keys[4] the last key
  // before it, and 0 means there was none.
  const std::string& keys = m_.KeysRead();
  const auto& events = m_.Events();
  if (end.how != RunEnd::How::kEnded) {
    Fail(end.how == RunEnd::How::kTimedOut ? "did not end within the virtual time limit"
                                           : "RunProgram returned");
    return failures_;
  }
  end_code_ = end.code;
  // The size is tested first because it is unsigned: subtracting 2 from less would wrap around.
  if (events.size() < 2 ||
      events[events.size() - 2].kind != host::ScriptMachine::Event::Kind::kTextMode) {
    Fail("ended without going back to text mode first");
  }
  if (m_.PollsWithSpeakerOn() != 0) Fail("polls with the speaker on");
  CheckSpeech();
  if (silhouettes_ != 2) Fail("ended with " + std::to_string(silhouettes_) + " silhouettes");

  // Game 1: fewer than 14 turns only when left by Esc.
  if (turns_shown_.size() < 14 && (keys_at_silhouette_.empty() || keys_at_silhouette_[0] == 0 ||
                                   keys[keys_at_silhouette_[0] - 1] != static_cast<char>(kEsc))) {
    Fail("game 1 ended after " + std::to_string(turns_shown_.size()) + " turns without Esc");
  }
  // Game 2: six parts and the finished doll, each with "bien.pcx", or Esc.
  if (right_feedbacks_[1] != 7 && (keys_at_silhouette_.size() < 2 || keys_at_silhouette_[1] == 0 ||
                                   keys[keys_at_silhouette_[1] - 1] != static_cast<char>(kEsc))) {
    Fail("game 2 ended after " + std::to_string(right_feedbacks_[1]) +
         " right answers without Esc");
  }
  if (end.code == 0) {
    if (right_feedbacks_[2] != 6) {
      Fail("exit code 0 after " + std::to_string(right_feedbacks_[2]) + " answers in game 3");
    }
  } else if (end.code == 1) {
    if (keys.empty() || keys.back() != static_cast<char>(kEsc)) {
      Fail("exit code 1, but the last key read was not Esc");
    }
    // Equal counts mean that all keys, the final Esc included, had been read when the last picture
    // came.
    if (keys_at_last_picture_ == keys.size()) Fail("a picture was shown after the Esc of game 3");
    if (right_feedbacks_[2] >= 6) Fail("exit code 1 after game 3's sixth answer");
  } else {
    Fail("exit code " + std::to_string(end.code));
  }
  return failures_;
}
