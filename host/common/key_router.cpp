#include "host/common/key_router.h"

#include <string>

#include "host/pc/cp437.h"

namespace host {

using Kind = KeyAction::Kind;

namespace {
constexpr uint8_t kEscapeChar = 27;
}  // namespace

Kind KeyRouter::KeyDown(const KeyPress& press, bool repeat) {
  KeyAction action = TranslateKeyDown(press);
  // Typed text belongs to the press before it: a new press ends that.
  text_already_delivered_ = action.kind != Kind::kNone && MayAlsoType(press);
  switch (action.kind) {
    case Kind::kChar:
      if (keep_escape_ && action.code == kEscapeChar) return Kind::kNone;
      buffer_.PushChar(action.code);
      return Kind::kNone;
    case Kind::kExtended:
      buffer_.PushExtended(action.code);
      return Kind::kNone;
    case Kind::kToggleFullScreen:
    case Kind::kToggleSpeech:
      // Holding Alt+Enter must not make the window flicker between modes,
      // nor holding "v" turn speech off and on again.
      return repeat ? Kind::kNone : action.kind;
    case Kind::kLeave:
      return action.kind;
    case Kind::kNone:
      return Kind::kNone;
  }
  return Kind::kNone;
}

void KeyRouter::Text(std::string_view utf8) {
  if (text_already_delivered_) {
    text_already_delivered_ = false;
    return;
  }
  for (char c : Utf8ToCp437(utf8)) {
    auto byte = static_cast<unsigned char>(c);
    // Control characters come from the key table, never as text.
    if (byte < 32 || byte == 127) continue;
    buffer_.PushChar(byte);
  }
}

}  // namespace host
