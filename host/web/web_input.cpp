// The page's calls into the machine: input events, the page's size, the
// tab's visibility and the speech button. Each returns at once; the page then wakes a resting
// read so that the game takes the input without delay.
#include <emscripten/emscripten.h>

#include <string_view>

#include "host/common/screen_fit.h"
#include "host/common/settings.h"
#include "host/web/page.h"
#include "host/web/web_machine.h"

using host::web::CurrentWebMachine;
using host::web::WebMachine;

namespace {

// A key as the page names it: KeyboardEvent's key and code, and its
// modifiers' bits (below).
host::web::BrowserKey BrowserKeyOf(const char* key, const char* code, int modifiers) {
  return {key,
          code,
          (modifiers & 1) != 0,
          (modifiers & 2) != 0,
          (modifiers & 4) != 0,
          (modifiers & 8) != 0,
          (modifiers & 32) != 0};
}

}  // namespace

extern "C" {

// change: 0 move, 1 down, 2 up; x, y in CSS pixels of the page; touch for
// a finger or a pen; id the browser's pointer id.
EMSCRIPTEN_KEEPALIVE void cuerpo_pointer(int change, double x, double y, int bit, int touch,
                                         int id) {
  if (WebMachine* m = CurrentWebMachine()) {
    m->OnPointer(static_cast<WebMachine::PointerChange>(change), x, y, static_cast<uint16_t>(bit),
                 touch != 0, id);
  }
}

// Whether the player plays by touch (the start screen's tap).
EMSCRIPTEN_KEEPALIVE void cuerpo_touching(int touch) {
  if (WebMachine* m = CurrentWebMachine()) m->OnTouching(touch != 0);
}

// Where the page writes a key's two names for cuerpo_key_down, each UTF-8
// ending in a zero: kKeyNameBytes for its key, then as many for its code.
// (emscripten's ccall would not do: while the game rests, asyncify makes
// it answer with a promise.)
constexpr int kKeyNameBytes = 64;
EMSCRIPTEN_KEEPALIVE char* cuerpo_key_names() {
  static char names[2 * kKeyNameBytes];
  return names;
}

// A key went down: KeyboardEvent's key (the character it types, or its
// name) and code, and its modifiers (bit 0 Shift, 1 Ctrl, 2 Alt, 3 Num
// Lock, 4 repeat, 5 Cmd). Every key comes here, and the page does what the
// answer says (host::web::PageKey): 0 leave it to the browser, 1 the game
// took it, 2 switch full screen.
EMSCRIPTEN_KEEPALIVE int cuerpo_key_down(const char* key, const char* code, int modifiers) {
  WebMachine* m = CurrentWebMachine();
  if (m == nullptr) return 0;
  return static_cast<int>(m->OnKeyDown(BrowserKeyOf(key, code, modifiers), (modifiers & 16) != 0));
}

// A key came up (its names as for cuerpo_key_down): 1 when it was the
// switch, which the page then keeps from the browser.
EMSCRIPTEN_KEEPALIVE int cuerpo_key_up(const char* key, const char* code, int modifiers) {
  WebMachine* m = CurrentWebMachine();
  if (m == nullptr) return 0;
  return m->OnKeyUp(BrowserKeyOf(key, code, modifiers)) ? 1 : 0;
}

// How many switches the page's choices name (0: no scanning), read with
// the same table as the machine's, before any run: the start and end
// screens take the switch too.
EMSCRIPTEN_KEEPALIVE int cuerpo_scan_switches() {
  host::SettingsRead read;
  host::ApplyAddressQuery(host::web::PageSettings(), read);
  return read.settings.switches;
}

// The page's drawing area in CSS pixels: the screen's place in it, for
// the start screen too, before the program runs.
EMSCRIPTEN_KEEPALIVE void cuerpo_resize(int width, int height) {
  if (WebMachine* m = CurrentWebMachine()) {
    m->OnResize(width, height);
    return;
  }
  const host::PixelRect fit = host::FitScreen(width, height);
  host::web::PagePlaceScreen(fit.x, fit.y, fit.w, fit.h);
}

EMSCRIPTEN_KEEPALIVE void cuerpo_hold(int held) {
  if (WebMachine* m = CurrentWebMachine()) m->OnHold(held != 0);
}

EMSCRIPTEN_KEEPALIVE void cuerpo_visibility(int hidden) {
  if (WebMachine* m = CurrentWebMachine()) m->OnVisibility(hidden != 0);
}

// The page's speech button: speech on (1) or off (0).
EMSCRIPTEN_KEEPALIVE void cuerpo_speech_switch(int on) {
  if (WebMachine* m = CurrentWebMachine()) m->OnSpeechSwitch(on != 0);
}

}  // extern "C"
