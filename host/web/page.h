// What the web machine asks of the page around it (host/web/page/app.js):
// each call is one small JavaScript function on the page's side. The page
// owns the canvas, the pointer's picture, the audio context and the
// screens before and after a run; the machine tells it what to show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/languages.h"

namespace host::web {

// Puts rows y_begin..y_end-1 of a 640-pixel-wide RGBA picture onto the
// canvas; `rgba` points at row 0.
void PagePutRows(const uint8_t* rgba, int y_begin, int y_end);

// Where the 640x480 picture goes in the page, in CSS pixels.
void PagePlaceScreen(int x, int y, int w, int h);

// The pointer's picture (RGBA, width x height), and where it is drawn now
// (in CSS pixels, scaled with the screen).
void PageSetPointerPicture(const uint8_t* rgba, int width, int height);
void PageShowPointer(bool visible, int x, int y, int w, int h);

// The speaker: `hz` from game time `game_ms` on (0 is silence).
void PageSound(int hz, double game_ms);
// The game waits for the child (true: it polls for an answer) or runs on by
// its own clock (false: a pause, a tune, the opening), after which it may
// sound a tone or say a line with no press to warn of it. The speaker rests
// its output only while the game waits for the child.
void PageGameWaitsForChild(bool waits);

// The page's voice (page/speech.js): starts saying a line in the language
// being played in place of whatever it is saying, or stops it.
void PageSay(std::string_view utf8);
void PageStopSaying();
// How long the page's voice would say the line, in seconds: its clip's
// length where it plays a clip; negative where it does not know (the
// device's voice, which speaks as it goes).
double PageLineSeconds(std::string_view utf8);
// The speech switch as the page keeps it between visits (on at the first
// visit), and a change of it to keep.
bool PageSpeechOn();
void PageSpeechSwitched(bool on);

// The language the page plays in (page/language.js): the adult's choice,
// the address's, or the browser's where it is one of ours; Spanish else.
Language PageLanguage();

// The adult's choices the page holds, as an address's query
// ("pulsador=1&ritmo=2"): those kept on the device, then the address's own
// over them (host/common/settings.h reads it).
std::string PageSettings();

// The bytes of one of the site's pictures, named whatever the case of its
// letters; false when the pack holds none of that name.
bool PageReadPicture(std::string_view name, std::vector<uint8_t>& bytes);

// The game turned its tunes on or off ("m"): the page keeps it as the
// adult's choice `melodias` for the next visit.
void PageTunesSwitched(bool on);

// A line of the trace the tests and the benchmark read.
void PageTrace(std::string_view line);

// The 640x480 screen is on, or gone back to text.
void PageGraphics(bool on);
// Text for the text screen, UTF-8, and a clearing of it.
void PageText(std::string_view utf8);
void PageClearText();

// Whether the page's start screen holds the game on its first picture
// until the player's tap (cuerpo_hold releases it).
bool PageHoldsAtStart();

// Whether the page has a mouse, a touch screen or a pen.
bool PageHasPointingDevice();

// The program ended with this code: the page shows its end screen.
void PageEnded(int code);

// Rests up to `ms` milliseconds, less when input or a change of the tab's
// visibility wakes it; a hidden tab rests until it is shown again. The
// game's stack is kept meanwhile (asyncify) and the browser runs.
void PageRest(double ms);

// Never returns: the program is over and its instance is left to go.
[[noreturn]] void PageHalt();

}  // namespace host::web
