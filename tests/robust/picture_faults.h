// Broken files in place of the game's 43 pictures, as a parent, a bad copy
// or a full disk could leave them in the current directory, and what the
// displayer is allowed to do with each: the result it reports and where on
// the screen it may draw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

enum class PictureFault {
  kMissing,      // no file of that name
  kEmpty,        // a file of no bytes
  kDirectory,    // a folder of that name
  kFifo,         // a named pipe that nobody writes to
  kStalledFifo,  // a named pipe whose writer wrote a few bytes and waits
  kSocket,       // a local socket
  kDevice,       // a link to a device that never ends (/dev/zero)
  kUnreadable,   // a real picture that the player may not read
  kReadFails,    // opens, but every read fails (a link to /proc/self/mem)
  kTruncated,    // a real picture cut in the middle of its data
  kRandomBytes,  // noise
  kHugeHeader,   // a header asking for 65536 x 65536 pixels, little data
};

struct PictureFaultCase {
  PictureFault fault;
  const char* label;
  // What ShowPicture reports for it.
  int16_t result;
};

// Tests name a case by its label.
inline void PrintTo(const PictureFaultCase& c, std::ostream* out) { *out << c.label; }

// Every fault, with its result.
const std::vector<PictureFaultCase>& AllPictureFaults();
const PictureFaultCase& CaseOf(PictureFault fault);

// One of the game's pictures and where the game draws it.
struct GamePicture {
  std::string name;
  int16_t x;
  int16_t y;
};
// All 43: the opening pictures, the palette, the feedback pictures, the
// fourteen missing-part pictures, the silhouette and the 23 strips.
const std::vector<GamePicture>& AllGamePictures();

// The write ends of the stalled pipes, held open until this is destroyed:
// while they are, a reader of such a pipe waits for more bytes for ever.
class PipeWriters {
 public:
  PipeWriters() = default;
  PipeWriters(PipeWriters&& other) noexcept : fds_(std::move(other.fds_)) { other.fds_.clear(); }
  PipeWriters(const PipeWriters&) = delete;
  PipeWriters& operator=(const PipeWriters&) = delete;
  ~PipeWriters();
  void Hold(int fd) { fds_.push_back(fd); }

 private:
  std::vector<int> fds_;
};

// Fills `folder` with the 43 pictures, picture i broken by fault_of(i);
// the real pictures (for the faults that start from one) come from `good`.
[[nodiscard]] PipeWriters WriteFaultyPictures(const std::filesystem::path& folder,
                                              const std::filesystem::path& good,
                                              const std::function<PictureFault(size_t)>& fault_of);

// Whether file permissions keep this process from reading a file. Root
// reads a file of mode 000 all the same, so the unreadable case has to be
// run as another user there.
bool PermissionsStopReading(const std::filesystem::path& scratch);

// A screen rectangle, corners inclusive; empty when x1 < x0.
struct Rect {
  long x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool Holds(long x, long y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Where showing the file at `path` at (x, y) with `result` may change the
// screen: nowhere when it was refused, could not be read or its header is
// cut; otherwise the rectangle its header claims, its left edge at x
// rounded down to a multiple of 8.
Rect MayDraw(const std::filesystem::path& path, int x, int y, int result);
