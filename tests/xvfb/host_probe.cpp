// A small program on the SDL machine for the window tests: it shows a known
// test picture, holds the pointer to the palette strip as the game does, and
// reports on standard output what the machine hands to the game (presses,
// keys, the pointer's position), so that a test driving the window from
// outside can check it.
//
//   host_probe [--picture FILE.ppm]   writes the expected screen first
//
// Keys: "p" prints the pointer's position, "s" sounds 196 Hz for two
// seconds of busy waiting on the clock, "w" waits five seconds the same
// way, "q" ends with exit code 0. Every key read is printed.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/colours.h"
#include "host/machine.h"
#include "host/sdl/sdl_machine.h"

namespace {

// Stripes of the 16 colours above, a one-pixel pattern below: any scaling
// other than whole pixels, any wrong colour, shows.
void DrawTestPicture(uint8_t* screen) {
  for (int y = 0; y < host::kScreenHeight; ++y) {
    for (int x = 0; x < host::kScreenWidth; ++x) {
      screen[y * host::kScreenWidth + x] =
          static_cast<uint8_t>(y < 240 ? x / 40 : (x + 3 * y + (x * y) % 7) % 16);
    }
  }
}

void WritePpm(const char* path, const uint8_t* screen) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", host::kScreenWidth, host::kScreenHeight);
  for (int i = 0; i < host::kScreenPixels; ++i) {
    uint32_t rgb = kStandardPalette[screen[i] & 15];
    unsigned char px[3] = {static_cast<unsigned char>(rgb >> 16),
                           static_cast<unsigned char>(rgb >> 8), static_cast<unsigned char>(rgb)};
    std::fwrite(px, 1, 3, f);
  }
  std::fclose(f);
}

uint32_t Stamp(host::Machine& m) {
  uint16_t h, mi, s, hu;
  m.ReadTimeOfDay(h, mi, s, hu);
  return ((h * 60u + mi) * 60u + s) * 100u + hu;
}

void BusyWait(host::Machine& m, uint32_t hundredths) {
  uint32_t start = Stamp(m);
  while (Stamp(m) - start < hundredths) {
  }
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  host::sdl::SdlMachine m;
  host::SetMachine(&m);
  if (!m.MouseReset()) {
    Say("no pointer");
    m.EndProgram(1);
  }
  m.StartGraphics();
  DrawTestPicture(m.ScreenMemory());
  m.ScreenChanged();
  if (argc == 3 && std::strcmp(argv[1], "--picture") == 0) WritePpm(argv[2], m.ScreenMemory());
  m.MouseSetXRange(4, 131);
  m.MouseSetYRange(0, 479);
  m.MouseShow();
  Say("ready");
  uint16_t last_buttons = 0;
  for (;;) {
    int16_t x, y;
    uint16_t buttons;
    m.MouseRead(x, y, buttons);
    if (buttons != last_buttons) {
      Say((buttons ? "press " : "release ") + std::to_string(x) + " " + std::to_string(y) + " " +
          std::to_string(buttons));
      last_buttons = buttons;
    }
    if (!m.KeyWaiting()) continue;
    uint8_t c = m.ReadKeyChar();
    Say("key " + std::to_string(c));
    if (c == 'p') {
      m.MouseRead(x, y, buttons);
      Say("at " + std::to_string(x) + " " + std::to_string(y));
    } else if (c == 's') {
      m.SpeakerOn(196);
      BusyWait(m, 200);
      m.SpeakerOff();
      Say("sounded");
    } else if (c == 'w') {
      BusyWait(m, 500);
      Say("waited");
    } else if (c == 'q') {
      m.RestoreTextMode();
      m.EndProgram(0);
    }
  }
}
