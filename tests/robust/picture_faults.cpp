/*
 * Fills a folder with the game's pictures, each broken in a chosen way, and gives the tests what
 * to expect of them. The fault table pairs each fault with the displayer's result, and the picture
 * list fixes the order whose index picks a fault and seeds the noise. MayDraw reads a written
 * file's header back to find the pixels that may change. Stalled pipes stall only while the
 * returned PipeWriters lives, so the caller keeps it until the pictures have been shown.
 */
#include "picture_faults.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

#include "display/pcx_decoder.h"
#include "game_facts.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes HugeHeaderPicture() {
  Bytes b(kPcxHeaderSize, 0);
  b[0] = 10;
  b[1] = 5;
  b[2] = 1;                            // run-length encoded
  b[3] = 1;                            // one bit per pixel
  b[8] = b[9] = b[10] = b[11] = 0xFF;  // Xmax = Ymax = 65535
  b[65] = 4;                           // four planes
  b[66] = 0xFE;                        // 65534 bytes per plane line
  b[67] = 0xFF;
  // Each pair is a run: 0xFF carries a count of 63 in its low six bits, and the next byte is the
  // value. 2048 runs give at most 129024 bytes, less than two plane lines of 65534, so the data
  // ends within the first row's second plane.
  for (int i = 0; i < 2048; ++i) {  // a few thousand bytes of data
    b.push_back(0xFF);
    b.push_back(static_cast<uint8_t>(i));
  }
  return b;
}

Bytes Noise(size_t seed) {
  // mt19937 gives the same sequence for a seed everywhere, so picture i gets the same noise in
  // each run and its expected result stays put. Sizes run from 1 to 6000 bytes, never empty, which
  // is a fault of its own.
  std::mt19937 random(static_cast<uint32_t>(seed * 7919 + 17));
  Bytes b(1 + random() % 6000);
  for (uint8_t& byte : b) byte = static_cast<uint8_t>(random());
  return b;
}

void MakeFifo(const fs::path& path) {
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path.string());
}

// Opened for reading and writing, a pipe opens at once, and its write end
// keeps any reader waiting after the few bytes written: the first ones of a
// PCX header.
int StalledFifo(const fs::path& path) {
  MakeFifo(path);
  // Opening with O_WRONLY and O_NONBLOCK instead would fail with ENXIO, as no reader has the pipe
  // open yet.
  const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("open " + path.string());
  const uint8_t start[] = {10, 5, 1, 1, 0, 0, 0, 0};
  if (write(fd, start, sizeof start) != static_cast<ssize_t>(sizeof start)) {
    throw std::runtime_error("write " + path.string());
  }
  return fd;
}

// A socket bound to the path; the file stays after the socket is closed,
// and nothing listens on it.
void MakeSocket(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for its terminating null, which the copy below includes, so a path
  // exactly as long as sun_path is refused too.
  if (path.native().size() >= sizeof address.sun_path) throw std::runtime_error("path too long");
  std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool bound =
      fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Closed before the throw, so a failed bind leaves no descriptor open.
  if (fd >= 0) close(fd);
  if (!bound) throw std::runtime_error("bind " + path.string());
}

}  // namespace

// A moved-from holder has an empty list, so each descriptor is closed once, by the last owner.
PipeWriters::~PipeWriters() {
  for (int fd : fds_) close(fd);
}

const std::vector<PictureFaultCase>& AllPictureFaults() {
  static const std::vector<PictureFaultCase> cases = {
      {PictureFault::kMissing, "missing", kPictureCannotOpen},
      // No first byte to read.
      {PictureFault::kEmpty, "empty", kPictureReadError},
      // Only a regular file is opened as a picture.
      {PictureFault::kDirectory, "directory", kPictureCannotOpen},
      {PictureFault::kFifo, "fifo", kPictureCannotOpen},
      {PictureFault::kStalledFifo, "stalled fifo", kPictureCannotOpen},
      {PictureFault::kSocket, "socket", kPictureCannotOpen},
      {PictureFault::kDevice, "device", kPictureCannotOpen},
      {PictureFault::kUnreadable, "unreadable", kPictureCannotOpen},
      {PictureFault::kReadFails, "read fails", kPictureReadError},
      {PictureFault::kTruncated, "truncated", kPictureReadError},
      {PictureFault::kRandomBytes, "random bytes", kPictureNotPcx},
      {PictureFault::kHugeHeader, "huge header", kPictureReadError},
  };
  return cases;
}

// The reference points into the static table and stays valid. A fault added to the enum needs a
// row there, or this aborts.
const PictureFaultCase& CaseOf(PictureFault fault) {
  for (const PictureFaultCase& c : AllPictureFaults())
    if (c.fault == fault) return c;
  std::abort();
}

const std::vector<GamePicture>& AllGamePictures() {
  // Tests choose faults by index in this list, so reordering it changes which picture gets which
  // fault.
  static const std::vector<GamePicture> pictures = [] {
    std::vector<GamePicture> all = {
        {"muneco0.pcx", 0, 0},
        {"muneco1.pcx", 0, 0},
        {"partes.pcx", 0, 0},
        {std::string(kBien.picture), kBien.x, kBien.y},
        {std::string(kMal.picture), kMal.x, kMal.y},
        {"silueta.pcx", 0, 0},
    };
    for (const MissingPartTurnFact& turn : kMissingPartPictures)
      all.push_back({std::string(turn.picture), 0, 0});
    for (std::string_view strip : kStripPictures) {
      all.push_back({std::string(strip), 0, static_cast<int16_t>(StripRow(strip))});
    }
    return all;
  }();
  return pictures;
}

PipeWriters WriteFaultyPictures(const fs::path& folder, const fs::path& good,
                                const std::function<PictureFault(size_t)>& fault_of) {
  PipeWriters writers;
  const std::vector<GamePicture>& pictures = AllGamePictures();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const fs::path path = folder / pictures[i].name;
    const Bytes real = ReadAll(good / pictures[i].name);
    switch (fault_of(i)) {
      case PictureFault::kMissing:
        break;
      case PictureFault::kEmpty:
        WriteAll(path, {});
        break;
      case PictureFault::kDirectory:
        fs::create_directory(path);
        break;
      case PictureFault::kFifo:
        MakeFifo(path);
        break;
      case PictureFault::kStalledFifo:
        writers.Hold(StalledFifo(path));
        break;
      case PictureFault::kSocket:
        MakeSocket(path);
        break;
      case PictureFault::kDevice:
        // A link needs no privileges, while making a device node would need root.
        fs::create_symlink("/dev/zero", path);
        break;
      case PictureFault::kUnreadable:
        WriteAll(path, real);
        // Permissions go last: without root, a file of mode 000 could not be opened for writing.
        fs::permissions(path, fs::perms::none);
        break;
      case PictureFault::kReadFails:
        // This link leads to a regular file, so it gets past the check that stops the device.
        // Reading from offset 0 then fails because nothing is mapped at that address.
        fs::create_symlink("/proc/self/mem", path);
        break;
      case PictureFault::kTruncated:
        // The whole header survives and half of what follows it: with a 128-byte header, a file of
        // 1128 bytes keeps 128 + 500 = 628.
        WriteAll(path, Bytes(real.begin(),
                             real.begin() + kPcxHeaderSize + (real.size() - kPcxHeaderSize) / 2));
        break;
      case PictureFault::kRandomBytes:
        WriteAll(path, Noise(i));
        break;
      case PictureFault::kHugeHeader:
        WriteAll(path, HugeHeaderPicture());
        break;
    }
  }
  return writers;
}

bool PermissionsStopReading(const fs::path& scratch) {
  const fs::path probe = scratch / "permission-probe";
  WriteAll(probe, {1, 2, 3});
  fs::permissions(probe, fs::perms::none);
  // Trying a real open also covers a process that bypasses permissions without being root.
  std::FILE* file = std::fopen(probe.c_str(), "rb");
  const bool stopped = file == nullptr;
  if (file != nullptr) std::fclose(file);
  // Removal depends on the folder's permissions, not the file's, so mode 000 does not prevent it.
  fs::remove(probe);
  return stopped;
}

Rect MayDraw(const fs::path& path, int x, int y, int result) {
  // A read error still allows drawing, since rows decoded before the data ran out may already be
  // on the screen.
  if (result != kPictureOk && result != kPictureReadError) return {};
  // Reading a pipe here could wait for ever; nothing but a file is drawn.
  if (!fs::is_regular_file(path)) return {};
  std::ifstream in(path, std::ios::binary);
  Bytes header(kPcxHeaderSize);
  if (!in.read(reinterpret_cast<char*>(header.data()), kPcxHeaderSize)) return {};
  // Header words are stored low byte first.
  auto word = [&](int at) { return long{header[at]} | long{header[at + 1]} << 8; };
  const long left = 8L * (x / 8);
  // Corners are inclusive, so no 1 is added: at x = 13, a header with columns 0 to 135 allows 8 to
  // 143. Nothing is clipped to the screen here.
  return Rect{left, y, left + word(8) - word(4), y + word(10) - word(6)};
}
