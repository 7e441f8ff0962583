#include "picture_faults.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <random>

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
  for (int i = 0; i < 2048; ++i) {  // a few thousand bytes of data
    b.push_back(0xFF);
    b.push_back(static_cast<uint8_t>(i));
  }
  return b;
}

Bytes Noise(size_t seed) {
  std::mt19937 random(static_cast<uint32_t>(seed * 7919 + 17));
  Bytes b(1 + random() % 6000);
  for (uint8_t& byte : b) byte = static_cast<uint8_t>(random());
  return b;
}

}  // namespace

const std::vector<PictureFaultCase>& AllPictureFaults() {
  static const std::vector<PictureFaultCase> cases = {
      {PictureFault::kMissing, "missing", kPictureCannotOpen},
      // No first byte to read.
      {PictureFault::kEmpty, "empty", kPictureReadError},
      // Here a folder opens for reading; its first read fails.
      {PictureFault::kDirectory, "directory", kPictureReadError},
      {PictureFault::kUnreadable, "unreadable", kPictureCannotOpen},
      {PictureFault::kReadFails, "read fails", kPictureReadError},
      {PictureFault::kTruncated, "truncated", kPictureReadError},
      {PictureFault::kRandomBytes, "random bytes", kPictureNotPcx},
      {PictureFault::kHugeHeader, "huge header", kPictureReadError},
  };
  return cases;
}

const PictureFaultCase& CaseOf(PictureFault fault) {
  for (const PictureFaultCase& c : AllPictureFaults())
    if (c.fault == fault) return c;
  std::abort();
}

const std::vector<GamePicture>& AllGamePictures() {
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

void WriteFaultyPictures(const fs::path& folder, const fs::path& good,
                         const std::function<PictureFault(size_t)>& fault_of) {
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
      case PictureFault::kUnreadable:
        WriteAll(path, real);
        fs::permissions(path, fs::perms::none);
        break;
      case PictureFault::kReadFails:
        fs::create_symlink("/proc/self/mem", path);
        break;
      case PictureFault::kTruncated:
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
}

bool PermissionsStopReading(const fs::path& scratch) {
  const fs::path probe = scratch / "permission-probe";
  WriteAll(probe, {1, 2, 3});
  fs::permissions(probe, fs::perms::none);
  std::FILE* file = std::fopen(probe.c_str(), "rb");
  const bool stopped = file == nullptr;
  if (file != nullptr) std::fclose(file);
  fs::remove(probe);
  return stopped;
}

Rect MayDraw(const fs::path& path, int x, int y, int result) {
  if (result != kPictureOk && result != kPictureReadError) return {};
  std::ifstream in(path, std::ios::binary);
  Bytes header(kPcxHeaderSize);
  if (!in.read(reinterpret_cast<char*>(header.data()), kPcxHeaderSize)) return {};
  auto word = [&](int at) { return long{header[at]} | long{header[at + 1]} << 8; };
  const long left = 8L * (x / 8);
  return Rect{left, y, left + word(8) - word(4), y + word(10) - word(6)};
}
