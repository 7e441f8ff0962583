/*
 * Thin forwards to the host machine's text screen; only RestoreTextMode also changes shared state,
 * the global videoMode.
 */
#include "display/text_screen.h"

#include <cstdlib>

#include "display/video_mode.h"
#include "host/machine.h"

void SetTextColor(int colour) { host::machine().SetTextColor(colour); }

void ClearTextScreen() { host::machine().ClearTextScreen(); }

void SetCursor(int column, int row) { host::machine().SetCursor(column, row); }

void WriteText(std::string_view cp437) { host::machine().WriteText(cp437); }

void RestoreTextMode() {
  host::machine().RestoreTextMode();
  // Left at kVga12h, this would make a later SetDisplayMode(1) skip StartGraphics.
  videoMode = VideoMode::kText;
}

void EndProgram(int code) {
  host::machine().EndProgram(code);
  std::abort();  // a host's EndProgram never returns
}
