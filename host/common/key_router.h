// Feeds the PC keyboard buffer from the window's key presses and typed text,
// delivering each press once: a press that the key table turned into a
// character or an extended key does not come again as text.
#pragma once

#include <string_view>

#include "host/common/key_translation.h"
#include "host/pc/key_buffer.h"

namespace host {

class KeyRouter {
 public:
  explicit KeyRouter(KeyBuffer& buffer) : buffer_(buffer) {}

  // A key went down (`repeat` for the keyboard's own repetition). Returns
  // the host's action for it (full-screen toggle, speech switch, leave) or
  // kNone; keys for the game are put in the buffer.
  KeyAction::Kind KeyDown(const KeyPress& press, bool repeat);

  // esc=no: the Esc key is kept from the child, so it never reaches the
  // game's buffer (the adult leaves by Alt+F4 or by closing the window).
  void KeepEscape(bool keep) { keep_escape_ = keep; }

  // Text typed with the last key, UTF-8: converted to code page 437, the
  // characters it lacks dropped.
  void Text(std::string_view utf8);

 private:
  KeyBuffer& buffer_;
  bool text_already_delivered_ = false;
  bool keep_escape_ = false;
};

}  // namespace host
