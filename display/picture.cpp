#include "display/picture.h"

#include <string>
#include <vector>

#include "display/video_mode.h"
#include "host/machine.h"

VideoMode videoMode = VideoMode::kText;
int16_t selectedDisplayType = -1;
int16_t pictureResult = 0;
std::vector<std::string> picturesNoticed;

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

// Says once per picture and run why it was refused or drawn only in part,
// on the grown-up's channel (standard error, the console): the game goes on
// as it would have.
void NoticeOnce(std::string_view name, const std::string& why) {
  if (why.empty()) return;
  for (const std::string& told : picturesNoticed) {
    if (told == name) return;
  }
  picturesNoticed.emplace_back(name);
  host::machine().Notice(std::string(name) + ": " + why);
}

// Reads, checks and draws in the toolkit's order: a file that cannot be
// opened, then one that is not PCX, then the display state.
int16_t DrawPictureFile(std::string_view file_name, int16_t x, int16_t y) {
  // Kept from picture to picture, so that its room is made once.
  static std::vector<uint8_t> bytes;
  if (!host::machine().ReadPicture(file_name, bytes)) return kPictureCannotOpen;
  std::string why;
  int16_t result;
  if (bytes.empty()) {
    result = kPictureReadError;
    why = "an empty file";
  } else if (bytes[0] != 10) {
    result = kPictureNotPcx;
    why = "not a PCX picture";
  } else if (selectedDisplayType < 0) {
    result = kPictureNoDisplayType;
  } else if (selectedDisplayType != kDisplayTypeVga16 || videoMode != VideoMode::kVga12h) {
    result = kPictureWrongMode;
  } else {
    // Pascal's div truncates toward zero; pictures are never placed left of 0.
    const int left = 8 * (x / 8);
    result = DrawPcx(bytes, host::machine().ScreenMemory(), left, y, &why);
    host::machine().ScreenChanged();
  }
  NoticeOnce(file_name, why);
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
