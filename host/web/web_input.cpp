// The page's calls into the machine: input events, the page's size, the
// tab's visibility and the speech button. Each returns at once; the page then wakes a resting
// read so that the game takes the input without delay.
#include <emscripten/emscripten.h>

#include <string_view>

#include "host/common/screen_fit.h"
#include "host/web/page.h"
#include "host/web/web_machine.h"

using host::web::CurrentWebMachine;
using host::web::WebMachine;

extern "C" {

// change: 0 move, 1 down, 2 up; x, y in CSS pixels of the page; touch for
// a finger or a pen.
EMSCRIPTEN_KEEPALIVE void cuerpo_pointer(int change, double x, double y, int bit, int touch) {
  if (WebMachine* m = CurrentWebMachine()) {
    m->OnPointer(static_cast<WebMachine::PointerChange>(change), x, y, static_cast<uint16_t>(bit),
                 touch != 0);
  }
}

// A key went down: KeyboardEvent's key and code, and its modifiers (bit 0
// Shift, 1 Ctrl, 2 Alt, 3 Num Lock, 4 repeat). Returns 0 when the key is
// nobody's, 1 when the game took it, 2 for the page's full-screen switch.
EMSCRIPTEN_KEEPALIVE int cuerpo_key_down(const char* key, const char* code, int modifiers) {
  WebMachine* m = CurrentWebMachine();
  if (m == nullptr) return 0;
  host::web::BrowserKey browser{key,
                                code,
                                (modifiers & 1) != 0,
                                (modifiers & 2) != 0,
                                (modifiers & 4) != 0,
                                (modifiers & 8) != 0};
  const host::KeyPress press = host::web::KeyPressOf(browser);
  const host::KeyAction::Kind kind = m->OnKeyDown(browser, (modifiers & 16) != 0);
  if (kind == host::KeyAction::Kind::kToggleFullScreen) return 2;
  return host::TranslateKeyDown(press).kind != host::KeyAction::Kind::kNone ? 1 : 0;
}

// Typed text, UTF-8, ending in a zero.
EMSCRIPTEN_KEEPALIVE void cuerpo_text_typed(const char* utf8) {
  if (WebMachine* m = CurrentWebMachine()) m->OnText(utf8);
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
