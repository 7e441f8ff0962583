// Scanning, for a child who plays with one or two switches instead of
// pointing: while the game asks for an answer, the palette's bands light in
// turn, and a press of the switch puts the lit band's digit in the keyboard
// buffer, exactly as the child's own digit key would. The game's answer
// loops never know.
//
// - One switch: the light moves on by itself, one band every `ritmo`, from
//   band 1 again each time the game starts asking (a new question, or the
//   same one after a wrong answer's feedback); the switch takes the lit
//   band.
// - Two switches: the light stays until the first switch moves it on; the
//   second takes it.
// - While the game waits (a picture's pause, a jingle, a feedback) nothing
//   is lit and a press is no answer, like a digit typed then.
// - For hands that shake: a press counts once it has been held `sostener`
//   (a shorter one is dropped), and a press that begins within `rebote` of
//   the end of the last press that counted is ignored.
//
// The host tells it when the game asks or waits (every read does) and when
// a switch goes down or up, each at its own time in microseconds; it draws
// the light over the presented picture, never into screen memory, and says
// each band's word as it lights (Lit, TakeNewlyLit). With scanning off
// (pulsador=0) it does nothing at all.
#pragma once

#include <cstdint>
#include <optional>

#include "host/common/key_translation.h"
#include "host/common/settings.h"
#include "host/pc/key_buffer.h"

namespace host {

class Scanner {
 public:
  // Which switch: with one switch both are the same switch.
  enum class Switch { kTake, kMove };

  Scanner(const Settings& settings, KeyBuffer& keys);
  // The adult's choices read after the machine was made: the scanner
  // starts again with them.
  void Configure(const Settings& settings);

  bool On() const { return switches_ != 0; }
  int Switches() const { return switches_; }

  // The game reads the pointer or the keyboard (asks), or the clock
  // (waits), at `now_us`.
  void GameAsks(int64_t now_us);
  void GameWaits(int64_t now_us);

  // A switch went down or came up (a key's own repetition is no new press:
  // the host leaves it out). A press while another is held ends the one
  // held, as if it had been let go then.
  void SwitchDown(Switch which, int64_t now_us);
  void SwitchUp(Switch which, int64_t now_us);

  // The band lit (0..5), or none while the game waits or scanning is off.
  std::optional<int> Lit() const { return lit_; }
  // True once after a band lit since the last call: its word is to be said.
  bool TakeNewlyLit();
  // True once after the light changed (lit, moved or out) since the last
  // call: the picture is to be presented again.
  bool TakeChanged();
  // When the light moves next or a held press comes to count: a resting
  // read should wake by then. None when nothing is due.
  std::optional<int64_t> NextDue() const;

 private:
  void Light(int band, int64_t now_us);
  void Advance(int64_t now_us);
  void Act(Switch which, int64_t now_us);
  void Catch(int64_t now_us);

  int switches_;
  int64_t band_us_, hold_us_, debounce_us_;
  KeyBuffer& keys_;
  std::optional<int> lit_;
  int64_t lit_since_us_ = 0;
  bool newly_lit_ = false;
  bool changed_ = false;
  // The press being held: down since, which switch, and whether it counted.
  bool down_ = false;
  bool ignored_ = false;
  bool counted_ = false;
  Switch down_switch_ = Switch::kTake;
  int64_t down_since_us_ = 0;
  // The end of the last press that counted, for the debounce.
  std::optional<int64_t> counted_up_us_;
};

// What a key press is with scanning on: Space is the switch (with two, the
// one that moves the light), Enter the switch that takes it; any other key
// is none and goes to the game as it always does.
std::optional<Scanner::Switch> SwitchOfKey(const KeyPress& press, int switches);
// What a mouse button is: the right one moves the light with two switches;
// every button (and a touch) takes it otherwise.
Scanner::Switch SwitchOfButton(bool right_button, int switches);

}  // namespace host
