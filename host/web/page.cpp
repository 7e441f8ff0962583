/*
 * Carries the web machine's calls from C++ into JavaScript. Each function in the namespace below
 * turns its arguments into plain numbers and pointers, booleans as 0 or 1, and passes them to an
 * EM_JS body that calls the page. Pointers arrive there as byte offsets into the program's memory,
 * HEAPU8. Most calls return at once; the rest and the halt are asynchronous and suspend the C++
 * stack. Pictures take two calls, size and then copy, so that C++ owns the buffer that is filled.
 */
#include "host/web/page.h"

#include <emscripten/emscripten.h>

#include <string>

// Each function hands over to the page's object `Module.page` (app.js).
// Strings go as a pointer and a length: they need not end in a zero.

// clang-format off
EM_JS(void, cuerpo_put_rows, (const uint8_t* rgba, int y_begin, int y_end), {
  Module.page.putRows(HEAPU8, rgba, y_begin, y_end);
});
EM_JS(void, cuerpo_place_screen, (int x, int y, int w, int h), {
  Module.page.placeScreen(x, y, w, h);
});
// The slice gives the page its own copy of the w * h * 4 bytes, so the caller may free its buffer
// on return. The rows above are passed as the live heap and an offset instead.
EM_JS(void, cuerpo_set_pointer_picture, (const uint8_t* rgba, int w, int h), {
  Module.page.setPointerPicture(HEAPU8.slice(rgba, rgba + w * h * 4), w, h);
});
EM_JS(void, cuerpo_show_pointer, (int visible, int x, int y, int w, int h), {
  Module.page.showPointer(visible != 0, x, y, w, h);
});
EM_JS(void, cuerpo_sound, (int hz, double game_ms), {
  Module.page.sound(hz, game_ms);
});
EM_JS(void, cuerpo_game_waits_for_child, (int waits), {
  Module.page.gameWaitsForChild(waits !== 0);
});
// The length counts UTF-8 bytes, not characters: "ñ" counts 2.
EM_JS(void, cuerpo_say, (const char* text, int length), {
  Module.page.say(UTF8ToString(text, length));
});
EM_JS(double, cuerpo_line_seconds, (const char* text, int length), {
  return Module.page.lineSeconds(UTF8ToString(text, length));
});
EM_JS(void, cuerpo_stop_saying, (), {
  Module.page.stopSaying();
});
EM_JS(int, cuerpo_speech_on, (), {
  return Module.page.speechOn() ? 1 : 0;
});
EM_JS(void, cuerpo_speech_switched, (int on), {
  Module.page.speechSwitched(on != 0);
});
// The 3 is the room in bytes including the closing zero, so at most two ASCII letters arrive; C++
// must offer at least that much.
EM_JS(void, cuerpo_language, (char* code), {
  stringToUTF8(String(Module.page.language ? Module.page.language() : 'es'), code, 3);
});
// Copies at most `size` bytes, since a longer set would overwrite whatever follows the buffer. No
// zero is added: the returned count alone marks the end.
EM_JS(int, cuerpo_page_settings, (char* buffer, int size), {
  const bytes = new TextEncoder().encode(Module.page.settings ? Module.page.settings() : "");
  const length = Math.min(bytes.length, size);
  HEAPU8.set(bytes.subarray(0, length), buffer);
  return length;
});
EM_JS(void, cuerpo_tunes_switched, (int on), {
  if (Module.page.tunesSwitched) Module.page.tunesSwitched(on != 0);
});
EM_JS(void, cuerpo_trace, (const char* text, int length), {
  Module.page.trace(UTF8ToString(text, length));
});
EM_JS(void, cuerpo_graphics, (int on), {
  Module.page.graphics(on != 0);
});
EM_JS(void, cuerpo_text, (const char* text, int length), {
  Module.page.text(UTF8ToString(text, length));
});
EM_JS(void, cuerpo_clear_text, (), {
  Module.page.clearText();
});
EM_JS(int, cuerpo_holds_at_start, (), {
  return Module.page.holdsAtStart() ? 1 : 0;
});
EM_JS(int, cuerpo_has_pointing_device, (), {
  return Module.page.hasPointingDevice() ? 1 : 0;
});
EM_JS(void, cuerpo_ended, (int code), {
  Module.page.ended(code);
});
// While the promise is pending the browser may call the program's exported functions, so the
// machine's state can differ once this returns.
EM_ASYNC_JS(void, cuerpo_rest, (double ms), {
  await Module.page.rest(ms);
});
// The site's pictures (Module.pictureFiles, a Map of name to bytes, from the
// page's pack): a name's file whatever its letters' case, its size or -1.
EM_JS(int, cuerpo_picture_size, (const char* name, int length), {
  const wanted = UTF8ToString(name, length).toLowerCase();
  const files = Module.pictureFiles;
  if (!files) return -1;
  for (const entry of files) {
    if (entry[0].toLowerCase() === wanted) return entry[1].length;
  }
  return -1;
});
// Walks the Map in the same order as the size call, so both pick the same entry. Call it only
// after that call gave a size, with room for that many bytes.
EM_JS(void, cuerpo_copy_picture, (const char* name, int length, uint8_t* to), {
  const wanted = UTF8ToString(name, length).toLowerCase();
  for (const entry of Module.pictureFiles) {
    if (entry[0].toLowerCase() === wanted) {
      HEAPU8.set(entry[1], to);
      return;
    }
  }
});
// The promise never resolves, so the suspended stack is never resumed.
EM_ASYNC_JS(void, cuerpo_halt, (), {
  await new Promise(() => {});
});
// clang-format on

namespace host::web {

void PagePutRows(const uint8_t* rgba, int y_begin, int y_end) {
  cuerpo_put_rows(rgba, y_begin, y_end);
}
void PagePlaceScreen(int x, int y, int w, int h) { cuerpo_place_screen(x, y, w, h); }
void PageSetPointerPicture(const uint8_t* rgba, int width, int height) {
  cuerpo_set_pointer_picture(rgba, width, height);
}
void PageShowPointer(bool visible, int x, int y, int w, int h) {
  cuerpo_show_pointer(visible ? 1 : 0, x, y, w, h);
}
void PageSound(int hz, double game_ms) { cuerpo_sound(hz, game_ms); }
void PageGameWaitsForChild(bool waits) { cuerpo_game_waits_for_child(waits ? 1 : 0); }
void PageTunesSwitched(bool on) { cuerpo_tunes_switched(on ? 1 : 0); }
std::string PageSettings() {
  // Longer than any address a school would write; the rest is cut off.
  std::string settings(4096, '\0');
  // Shrinks the string to the bytes written: "pulsador=1&ritmo=2" returns 18, and 4096 becomes 18.
  settings.resize(cuerpo_page_settings(settings.data(), static_cast<int>(settings.size())));
  return settings;
}
void PageSay(std::string_view utf8) { cuerpo_say(utf8.data(), static_cast<int>(utf8.size())); }
void PageStopSaying() { cuerpo_stop_saying(); }
double PageLineSeconds(std::string_view utf8) {
  return cuerpo_line_seconds(utf8.data(), static_cast<int>(utf8.size()));
}
bool PageSpeechOn() { return cuerpo_speech_on() != 0; }

Language PageLanguage() {
  char code[3] = {};
  cuerpo_language(code);
  // A code that names no known language falls back to Spanish.
  return LanguageNamed(code).value_or(Language::kSpanish);
}
void PageSpeechSwitched(bool on) { cuerpo_speech_switched(on ? 1 : 0); }
// On a missing picture `bytes` is left as it was. An empty file still counts as found: it gives
// true and an empty vector, with no copy.
bool PageReadPicture(std::string_view name, std::vector<uint8_t>& bytes) {
  const int size = cuerpo_picture_size(name.data(), static_cast<int>(name.size()));
  if (size < 0) return false;
  bytes.resize(static_cast<size_t>(size));
  if (size > 0) cuerpo_copy_picture(name.data(), static_cast<int>(name.size()), bytes.data());
  return true;
}
void PageTrace(std::string_view line) { cuerpo_trace(line.data(), static_cast<int>(line.size())); }
void PageGraphics(bool on) { cuerpo_graphics(on ? 1 : 0); }
void PageText(std::string_view utf8) { cuerpo_text(utf8.data(), static_cast<int>(utf8.size())); }
void PageClearText() { cuerpo_clear_text(); }
bool PageHoldsAtStart() { return cuerpo_holds_at_start() != 0; }
bool PageHasPointingDevice() { return cuerpo_has_pointing_device() != 0; }
void PageEnded(int code) { cuerpo_ended(code); }
void PageRest(double ms) { cuerpo_rest(ms); }
void PageHalt() {
  // The loop keeps the promise of [[noreturn]]: control cannot run off the end even if a halt came
  // back.
  for (;;) cuerpo_halt();
}

}  // namespace host::web
