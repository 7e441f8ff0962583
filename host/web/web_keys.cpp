#include "host/web/web_keys.h"

namespace host::web {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Keys by the name the browser gives them.
constexpr NamedKey kNamedKeys[] = {
    {"Escape", Key::kEscape},  {"Enter", Key::kEnter},       {"Backspace", Key::kBackspace},
    {"Tab", Key::kTab},        {"Pause", Key::kPause},       {"Cancel", Key::kCancel},
    {"Home", Key::kHome},      {"ArrowUp", Key::kUp},        {"PageUp", Key::kPageUp},
    {"ArrowLeft", Key::kLeft}, {"ArrowRight", Key::kRight},  {"End", Key::kEnd},
    {"ArrowDown", Key::kDown}, {"PageDown", Key::kPageDown}, {"Insert", Key::kInsert},
    {"Delete", Key::kDelete},
};

// The number pad by its place on the keyboard: with Num Lock off its digits
// and point are cursor keys, with it on the table leaves them to the text
// they type.
constexpr NamedKey kKeypad[] = {
    {"Numpad7", Key::kHome},         {"Numpad8", Key::kUp},        {"Numpad9", Key::kPageUp},
    {"Numpad4", Key::kLeft},         {"Numpad6", Key::kRight},     {"Numpad1", Key::kEnd},
    {"Numpad2", Key::kDown},         {"Numpad3", Key::kPageDown},  {"Numpad0", Key::kInsert},
    {"NumpadDecimal", Key::kDelete}, {"NumpadEnter", Key::kEnter},
};

}  // namespace

KeyPress KeyPressOf(const BrowserKey& browser) {
  KeyPress press;
  press.shift = browser.shift;
  press.ctrl = browser.ctrl;
  press.alt = browser.alt;
  press.num_lock = browser.num_lock;
  press.meta = browser.meta;
  for (const NamedKey& pad : kKeypad) {
    if (browser.code != pad.name) continue;
    press.key = pad.key;
    press.keypad = true;
    return press;
  }
  const std::string_view key = browser.key;
  if (key.size() == 1 && key[0] >= 32 && key[0] < 127) {
    press.key = Key::kCharacter;
    char c = key[0];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');  // a letter in lower case
    press.code = static_cast<uint8_t>(c);
    return press;
  }
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
    const int number = key.size() == 2 ? key[1] - '0' : (key[1] - '0') * 10 + (key[2] - '0');
    if (number >= 1 && number <= 12) {
      press.key = Key::kFunction;
      press.code = static_cast<uint8_t>(number);
      return press;
    }
  }
  for (const NamedKey& named : kNamedKeys) {
    if (key != named.name) continue;
    press.key = named.key;
    break;
  }
  return press;
}

std::string_view TypedText(const BrowserKey& browser) {
  const std::string_view key = browser.key;
  if (key.empty() || static_cast<unsigned char>(key[0]) < 32) return {};
  // One UTF-8 character: a lead byte and its continuation bytes.
  size_t length = 1;
  while (length < key.size() && (static_cast<unsigned char>(key[length]) & 0xC0) == 0x80) ++length;
  return length == key.size() ? key : std::string_view{};
}

PageKey PageKeyFor(const KeyAction& action, const BrowserKey& browser) {
  if (action.browser_keeps) return PageKey::kBrowsers;
  if (action.kind == KeyAction::Kind::kToggleFullScreen) return PageKey::kFullScreen;
  if (action.kind != KeyAction::Kind::kNone || !TypedText(browser).empty()) return PageKey::kGames;
  return PageKey::kBrowsers;  // a key that is nobody's: a modifier alone, a media key
}

}  // namespace host::web
