#include "display/picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "display/video_mode.h"
#include "host/machine.h"

VideoMode videoMode = VideoMode::kText;
int16_t selectedDisplayType = -1;
int16_t pictureResult = 0;

namespace {

void Report(std::string_view name, int16_t x, int16_t y, int16_t result) {
  host::DrawRecord record;
  record.kind = host::DrawRecord::Kind::kPicture;
  record.name = std::string(name);
  record.x1 = x;
  record.y1 = y;
  record.result = result;
  host::machine().Record(record);
}

// Opens a picture for reading only if it is a regular file; anything else
// of that name (a pipe, a socket, a device, a folder) counts as a file that
// cannot be opened. A pipe with no writer would block in open(2) and one
// whose writer stalls would block in read(2), for good: opening without
// blocking and looking at what was opened before reading keeps the game
// playing whatever a folder holds.
std::FILE* OpenRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return nullptr;
  }
  // Reads of a regular file never wait; the flag goes all the same, so that
  // the stream reads as it would from an ordinary open.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}

// Opens, checks and draws in the toolkit's order: a file that cannot be
// opened, then one that is not PCX, then the display state.
int16_t DrawPictureFile(std::string_view file_name, int16_t x, int16_t y) {
  const std::string path = host::machine().LocatePicture(file_name);
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return kPictureCannotOpen;
  int16_t result;
  const int first = std::fgetc(file);
  if (first == EOF) {
    result = kPictureReadError;
  } else if (first != 10) {
    result = kPictureNotPcx;
  } else if (selectedDisplayType < 0) {
    result = kPictureNoDisplayType;
  } else if (selectedDisplayType != kDisplayTypeVga16 || videoMode != VideoMode::kVga12h) {
    result = kPictureWrongMode;
  } else {
    std::rewind(file);
    // Pascal's div truncates toward zero; pictures are never placed left of 0.
    const int left = 8 * (x / 8);
    result = DrawPcxFile(file, host::machine().ScreenMemory(), left, y);
    host::machine().ScreenChanged();
  }
  std::fclose(file);
  return result;
}

}  // namespace

int16_t SelectDisplayType(int16_t type) {
  if (type < 0 || type > 21) return kPictureNoDisplayType;
  selectedDisplayType = type;
  return kPictureOk;
}

int16_t SetDisplayMode(int16_t on) {
  if (on == 1) {
    // Only the 640x480 type has a mode this machine can enter, and the game
    // starts it before asking: nothing to switch.
    if (selectedDisplayType != kDisplayTypeVga16) return kPictureNoDisplayType;
    if (videoMode != VideoMode::kVga12h) {
      host::machine().StartGraphics();
      videoMode = VideoMode::kVga12h;
    }
    return kPictureOk;
  }
  if (on == 0) {
    if (videoMode != VideoMode::kText) {
      host::machine().RestoreTextMode();
      videoMode = VideoMode::kText;
    }
    return kPictureOk;
  }
  return kPictureWrongMode;
}

int16_t ShowPicture(std::string_view file_name, int16_t x, int16_t y) {
  const int16_t result = DrawPictureFile(file_name, x, y);
  Report(file_name, x, y, result);
  return result;
}
