// The games with the pictures the build draws, where what the child sees
// depends on the pictures' sizes: each arrow must vanish under the strips of
// its own part, and the light blue bars must wipe the feedback pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "children.h"
#include "display/drawing.h"
#include "display/pcx_decoder.h"
#include "display/picture.h"
#include "display/video_mode.h"
#include "flow/game_state.h"
#include "game_machine.h"
#include "games/doll_strips.h"
#include "games/point_to_part_game.h"
#include "play/random.h"
#include "play/wrong_answer.h"

namespace {

using DrawKind = host::DrawRecord::Kind;

// A script machine that calls `on_draw` after each thing drawn, so that a
// test can look at the screen at that moment.
class WatchedMachine : public host::ScriptMachine {
 public:
  explicit WatchedMachine(uint32_t start_hundredths = 9u * 360000u)
      : ScriptMachine(WithBuildPictures(start_hundredths)) {
    host::SetMachine(this);
    ResetGameState();
  }
  ~WatchedMachine() override { host::SetMachine(nullptr); }

  void Record(const host::DrawRecord& record) override {
    ScriptMachine::Record(record);
    if (on_draw) on_draw(record);
  }
  std::vector<uint8_t> ScreenCopy() const { return {Screen(), Screen() + host::kScreenPixels}; }

  std::function<void(const host::DrawRecord&)> on_draw;

 private:
  static Options WithBuildPictures(uint32_t start_hundredths) {
    Options options = NoPictures(start_hundredths);
    options.picture_dir = CUERPO_BUILD_PICTURES;
    return options;
  }
};

void StartPlayScreen() {
  StartGraphics();
  SelectDisplayType(kDisplayTypeVga16);
  SetDisplayMode(1);
}

constexpr uint8_t kUntouched = 0xFF;

struct Placed {
  std::string name;
  int left;
  int top;
};

// What these pictures alone put on the screen, in order: kUntouched where
// they put nothing.
std::vector<uint8_t> PicturesAlone(const std::vector<Placed>& pictures) {
  std::vector<uint8_t> screen(host::kScreenPixels, kUntouched);
  for (const Placed& p : pictures) {
    const std::string path = std::string(CUERPO_BUILD_PICTURES) + "/" + p.name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(DrawPcx(file, screen.data(), p.left, p.top), kPictureOk) << path;
  }
  return screen;
}

bool IsStripPicture(const std::string& name) {
  for (std::string_view strip : kStripPictures) {
    if (strip == name) return true;
  }
  return false;
}

TEST(GamePictures, EachArrowVanishesUnderTheStripsDrawnForItsOwnPart) {
  for (uint32_t seed = 0; seed < 3; ++seed) {
    SCOPED_TRACE(seed);
    WatchedMachine m(9u * 360000u + 5003u * seed);
    StartPlayScreen();
    SeedRandomFromClock();
    std::vector<Placed> strips;
    std::vector<std::string> faults;
    int checked = 0;
    m.on_draw = [&](const host::DrawRecord& r) {
      if (r.kind != DrawKind::kPicture) return;
      if (IsStripPicture(r.name)) strips.push_back({r.name, 8 * (r.x1 / 8), r.y1});
      if (r.name != "partes.pcx" || strips.empty()) return;
      // The strips of a right answer are down and the palette is over
      // them (clear of every arrow): the arrow of this turn must be gone.
      const size_t fill =
          FindEvents(m, [](const Event& e) {
            return e.kind == EventKind::kDraw && e.draw.kind == DrawKind::kFloodFill;
          }).back();
      const int x = m.Events()[fill].draw.x1 + 20, y = m.Events()[fill].draw.y1;
      const std::vector<uint8_t> alone = PicturesAlone(strips);
      int uncovered = 0, different = 0;
      for (int py = y - 12; py <= y + 12; ++py) {
        for (int px = x - 56; px <= x; ++px) {
          const uint8_t want = alone[py * host::kScreenWidth + px];
          if (want == kUntouched) {
            ++uncovered;
          } else if (m.PixelAt(px, py) != want) {
            ++different;
          }
        }
      }
      if (uncovered || different) {
        faults.push_back("arrow at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                         std::to_string(uncovered) + " pixels not covered by " + strips[0].name +
                         (strips.size() > 1 ? " + " + strips[1].name : "") + ", " +
                         std::to_string(different) + " differing");
      }
      ++checked;
      strips.clear();
    };
    m.SetChild(RightByDigits());
    RunPointToPartGame();
    EXPECT_EQ(checked, 6);
    EXPECT_EQ(faults, std::vector<std::string>());
    for (const Event& e : m.Events()) {
      if (e.kind == EventKind::kDraw && e.draw.kind == DrawKind::kPicture) {
        EXPECT_EQ(e.draw.result, kPictureOk) << e.draw.name;
      }
    }
  }
}

// Where `picture` put pixels that are not `colour` now, apart from column
// `spared`.
int PixelsLeftOf(const WatchedMachine& m, const std::vector<uint8_t>& picture, uint8_t colour,
                 int spared) {
  int left = 0;
  for (int y = 0; y < host::kScreenHeight; ++y) {
    for (int x = 0; x < host::kScreenWidth; ++x) {
      if (x != spared && picture[y * host::kScreenWidth + x] != kUntouched &&
          m.PixelAt(x, y) != colour)
        ++left;
    }
  }
  return left;
}

// The picture `name` alone where the game showed it last: the place is
// read from the record, so a picture moved without its bar is caught here
// whatever the facts say.
std::vector<uint8_t> AsShown(const WatchedMachine& m, const std::string& name, int& column) {
  const std::vector<size_t> shown = PictureIndices(m, name);
  EXPECT_FALSE(shown.empty()) << name;
  if (shown.empty()) return std::vector<uint8_t>(host::kScreenPixels, kUntouched);
  const host::DrawRecord& r = m.Events()[shown.back()].draw;
  column = PictureColumn(r.x1);
  return PicturesAlone({{name, column, r.y1}});
}

TEST(GamePictures, TheLightBlueBarsWipeTheFeedbackPictures) {
  {
    SCOPED_TRACE("mal.pcx, painted over from the column after its first");
    WatchedMachine m;
    StartPlayScreen();
    ResetDoll();
    std::vector<uint8_t> on_screen;
    m.on_draw = [&](const host::DrawRecord& r) {
      if (r.kind == DrawKind::kPicture && r.name == kMal.picture) on_screen = m.ScreenCopy();
    };
    ShowWrongAnswer(kPointToPartQuestion);
    int column = -1;
    const std::vector<uint8_t> mal = AsShown(m, std::string(kMal.picture), column);
    EXPECT_EQ(column, PictureColumn(kMal.x));
    ASSERT_FALSE(on_screen.empty());
    int missing = 0;  // while it showed, the picture was all there
    for (int i = 0; i < host::kScreenPixels; ++i) {
      if (mal[i] != kUntouched && on_screen[i] != mal[i]) ++missing;
    }
    EXPECT_EQ(missing, 0);
    // Only its first column, which the bar does not reach, may stay.
    EXPECT_EQ(PixelsLeftOf(m, mal, kLightBlueIndex, column), 0);
  }
  {
    SCOPED_TRACE("bien.pcx after a part is placed");
    WatchedMachine m;
    StartPlayScreen();
    ResetDoll();
    PlacePart(BodyPart::Head);
    int column = -1;
    const std::vector<uint8_t> bien = AsShown(m, std::string(kBien.picture), column);
    EXPECT_EQ(PixelsLeftOf(m, bien, kLightBlueIndex, -1), 0);
  }
}

TEST(GamePictures, EachMissingPartPictureCoversTheBienLeftByTheTurnBefore) {
  // In the first game "bien.pcx" is not painted over: the next turn's
  // picture must hide it.
  const std::vector<uint8_t> bien =
      PicturesAlone({{std::string(kBien.picture), PictureColumn(kBien.x), kBien.y}});
  for (const MissingPartTurnFact& turn : kMissingPartPictures) {
    const std::vector<uint8_t> next = PicturesAlone({{std::string(turn.picture), 0, 0}});
    int uncovered = 0;
    for (int i = 0; i < host::kScreenPixels; ++i) {
      if (bien[i] != kUntouched && next[i] == kUntouched) ++uncovered;
    }
    EXPECT_EQ(uncovered, 0) << turn.picture;
  }
}

}  // namespace
