// The page's calls into the machine: input events, the page's size and the
// tab's visibility. Each returns at once; the page then wakes a resting
// read so that the game takes the input without delay.
#include <emscripten/emscripten.h>

#include <string_view>

#include "host/sdl/screen_fit.h"
#include "host/web/page.h"
#include "host/web/web_machine.h"

using host::web::CurrentWebMachine;
using host::web::WebMachine;

extern "C" {

// change: 0 move, 1 down, 2 up; x, y in CSS pixels of the page.
EMSCRIPTEN_KEEPALIVE void cuerpo_pointer(int change, double x, double y, int bit) {
  if (WebMachine* m = CurrentWebMachine()) {
    m->OnPointer(static_cast<WebMachine::PointerChange>(change), x, y, static_cast<uint16_t>(bit));
  }
}

EMSCRIPTEN_KEEPALIVE void cuerpo_key_char(int c) {
  if (WebMachine* m = CurrentWebMachine()) m->OnKeyChar(static_cast<uint8_t>(c));
}

EMSCRIPTEN_KEEPALIVE void cuerpo_key_extended(int scan) {
  if (WebMachine* m = CurrentWebMachine()) m->OnKeyExtended(static_cast<uint8_t>(scan));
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
  const host::sdl::PixelRect fit = host::sdl::FitScreen(width, height);
  host::web::PagePlaceScreen(fit.x, fit.y, fit.w, fit.h);
}

EMSCRIPTEN_KEEPALIVE void cuerpo_visibility(int hidden) {
  if (WebMachine* m = CurrentWebMachine()) m->OnVisibility(hidden != 0);
}

}  // extern "C"
