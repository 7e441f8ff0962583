// Each variant a drawing program wrote (make_variants.sh) shown by the game
// on the script host, through the machine's picture lookup, as the stock
// picture of the same name is: every pixel the same colour ("same"), or for
// the two-colour drawings white where the stock picture is white and black
// elsewhere ("bw"). Prints one line per variant; exits 1 on any difference.
//
//   cuerpo_drawing_programs_test STOCK_DIR VARIANTS_DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/pcx_decoder.h"
#include "display/picture.h"
#include "flow/game_state.h"
#include "host/colours.h"
#include "host/script/script_machine.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kUntouched = 0xEE;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Lower(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// What the stock picture puts on an untouched screen at (0, 0).
std::vector<uint8_t> StockScreen(const fs::path& file, bool two_colours) {
  std::vector<uint8_t> screen(host::kScreenPixels, kUntouched);
  DrawPcx(ReadBytes(file), screen.data(), 0, 0);
  if (two_colours) {
    for (uint8_t& pixel : screen) {
      if (pixel != kUntouched) pixel = pixel == kWhite ? kWhite : kBlack;
    }
  }
  return screen;
}

// Shows `name` as the game does, from `folder`; the pixels differing from
// `want` (-1: the picture was not shown).
long ShownDiffering(const fs::path& folder, const std::string& name,
                    const std::vector<uint8_t>& want, std::string& notices) {
  host::ScriptMachine::Options options;
  options.picture_dir = folder.string();
  host::ScriptMachine machine(options);
  host::SetMachine(&machine);
  ResetGameState();
  machine.StartGraphics();
  SelectDisplayType(7);
  SetDisplayMode(1);
  std::fill_n(machine.ScreenMemory(), host::kScreenPixels, kUntouched);
  const int16_t result = ShowPicture(name, 0, 0);
  for (const std::string& line : machine.Notices()) notices += " [" + line + "]";
  long differing = -1;
  if (result == kPictureOk) {
    differing = 0;
    for (int i = 0; i < host::kScreenPixels; ++i) differing += machine.Screen()[i] != want[i];
  }
  host::SetMachine(nullptr);
  return differing;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cuerpo_drawing_programs_test STOCK_DIR VARIANTS_DIR\n");
    return 2;
  }
  const fs::path stock = argv[1], variants = argv[2];
  std::ifstream manifest(variants / "manifest");
  std::string variant, rule;
  int faults = 0, variants_seen = 0;
  while (manifest >> variant >> rule) {
    ++variants_seen;
    int pictures = 0;
    std::string wrong;
    for (const auto& entry : fs::directory_iterator(variants / variant)) {
      const std::string name = Lower(entry.path().filename().string());
      const std::vector<uint8_t> want = StockScreen(stock / name, rule == "bw");
      std::string notices;
      const long differing = ShownDiffering(variants / variant, name, want, notices);
      ++pictures;
      if (differing != 0) {
        wrong +=
            " " + name +
            (differing < 0 ? " not shown" : ": " + std::to_string(differing) + " pixels differ") +
            notices;
      }
    }
    const bool ok = pictures > 0 && wrong.empty();
    std::printf("%s %s (%s, %d pictures)%s\n", ok ? "ok  " : "FAIL", variant.c_str(), rule.c_str(),
                pictures, wrong.c_str());
    if (!ok) ++faults;
  }
  if (variants_seen == 0) {
    std::printf("FAIL no variants in %s\n", variants.c_str());
    return 1;
  }
  std::printf("%d of %d variants shown as the stock pictures\n", variants_seen - faults,
              variants_seen);
  return faults == 0 ? 0 : 1;
}
