// A whole run of the game, the three games answered right by digit keys, on
// the script host (virtual clock, in-process), and the peak resident size
// of this process over it: the game's logic, its pictures and the script
// host's record of everything shown and sounded.
//   cuerpo_bench_scripted_run PICTURE_FOLDER
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/figure.h"
#include "flow/program.h"
#include "games/doll_strips.h"
#include "games/missing_part_game.h"
#include "games/point_to_part_game.h"
#include "host/machine.h"
#include "host/script/script_machine.h"
#include "play/palette.h"

namespace {

using host::ScriptMachine;

// A child who knows every answer: it reads what the game has shown and
// types the digit of the right part once per question, while the game waits
// at the pointer.
class KnowingChild {
 public:
  void operator()(ScriptMachine& m) {
    const auto& events = m.Events();
    for (; seen_ < events.size(); ++seen_) {
      const auto& e = events[seen_];
      if (e.kind != ScriptMachine::Event::Kind::kDraw ||
          e.draw.kind != host::DrawRecord::Kind::kPicture) {
        continue;
      }
      if (e.draw.name == "silueta.pcx") ++silhouettes_;
      if (e.draw.name.rfind("sin", 0) == 0) turn_picture_ = e.draw.name;
    }
    if (m.CurrentPoll() != ScriptMachine::PollKind::kMouseRead || m.KeysWaiting()) return;
    const int placed = Placed();
    const std::string question =
        std::to_string(silhouettes_) + turn_picture_ + std::to_string(placed);
    if (question == answered_) return;
    const int digit = Answer(placed);
    if (digit == 0) return;
    m.Type(static_cast<uint8_t>('0' + digit));
    answered_ = question;
  }

 private:
  static int Placed() {
    int n = 0;
    for (int k = 1; k <= kBodyPartCount; ++k) n += PlacedParts[BodyPartNumbered(k)];
    return n;
  }

  int Answer(int placed) const {
    if (silhouettes_ == 0) {  // the missing-part game
      for (const auto& turn : missingPartTurns) {
        if (!turn.picture.empty() && turn.picture == turn_picture_) {
          return PartNumber(turn.answer);
        }
      }
      return 0;
    }
    if (silhouettes_ == 1) {  // build the doll: the first part not on it
      for (int k = 1; k <= kBodyPartCount; ++k) {
        if (PlacedParts[BodyPartNumbered(k)] == 0) return k;
      }
      return 0;
    }
    // Point to the part: turn placed + 1 points at its target word.
    if (placed >= kPointTurns) return 0;
    for (const auto& band : paletteBands) {
      if (band.word == targetWords[placed + 1]) return PartNumber(band.part);
    }
    return 0;
  }

  size_t seen_ = 0;
  int silhouettes_ = 0;
  std::string turn_picture_;
  std::string answered_;
};

long long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string name;
  long long value = -1;
  while (in >> name) {
    if (name == field) {
      in >> value;
      return value;
    }
    in.ignore(1 << 10, '\n');
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cuerpo_bench_scripted_run PICTURE_FOLDER\n", stderr);
    return 2;
  }
  ScriptMachine::Options options;
  options.picture_dir = argv[1];
  ScriptMachine machine(options);
  host::SetMachine(&machine);
  machine.SetChild(KnowingChild());
  const auto t0 = std::chrono::steady_clock::now();
  int code = -1;
  try {
    RunProgram();
  } catch (const host::ProgramEnded& ended) {
    code = ended.code;
  } catch (const host::ScriptTimeout&) {
    code = -2;
  }
  const auto t1 = std::chrono::steady_clock::now();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  char text[240];
  std::snprintf(text, sizeof text,
                "%.1f MB peak (VmHWM %lld KiB) over a whole run of %zu pictures, %.0f s of game "
                "time in %.0f ms, exit code %d",
                mb, StatusKiB("VmHWM:"), machine.PicturesShown().size(),
                static_cast<double>(machine.Now()) / 1e6,
                std::chrono::duration<double, std::milli>(t1 - t0).count(), code);
  bench::PrintFigure("memory, peak resident size of a whole scripted run (script host)", text,
                     "under 40 MB, the run ending with exit code 0", code == 0 && mb < 40);
  return code == 0 ? 0 : 1;
}
