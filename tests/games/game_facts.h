// What the rules of the game say, written down once for the tests: the
// palette bands, the pictures of each game, the arrow targets, the strip
// pictures, and the lines of the record that each feedback makes. The tests
// compare the game against these, never against the game's own tables.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "play/body_part.h"

using PartSet = std::set<BodyPart>;

inline constexpr BodyPart kAllParts[] = {BodyPart::Legs, BodyPart::Hands, BodyPart::Trunk,
                                         BodyPart::Head, BodyPart::Feet,  BodyPart::Arms};

// A band of the palette: its rows, inclusive, and its digit key.
struct Band {
  BodyPart part;
  char digit;
  int top;
  int bottom;
};
const Band& BandRowsOf(BodyPart part);
// A row in the middle of the part's band.
int MiddleRow(BodyPart part);
// The band holding row y, if any.
std::optional<BodyPart> PartAtRow(int y);

// The missing-part game's turns 1..14: the picture and the part it lacks.
struct MissingPartTurnFact {
  int turn;
  std::string_view picture;
  BodyPart answer;
};
extern const std::array<MissingPartTurnFact, 14> kMissingPartPictures;
std::optional<BodyPart> PartMissingFrom(std::string_view picture);

// The point-to-the-part game's targets: word, arrow tip and the part named.
struct ArrowTarget {
  std::string_view word;
  int x;
  int y;
  BodyPart part;
};
extern const std::array<ArrowTarget, 6> kArrowTargets;
std::optional<BodyPart> PartPointedAt(int tip_x, int tip_y);
// The arrow's colours: a dark grey outline filled light green. No doll
// picture may show the fill's colour, or an arrow could look like a piece of
// the doll.
inline constexpr int kArrowOutline = 8;
inline constexpr int kArrowFill = 10;

// The 23 strip pictures the growing doll may be drawn from.
extern const std::array<std::string_view, 23> kStripPictures;
// The row each strip is drawn at (all at column 0): the head strip at 0,
// "tbmp...", "ptm..." and "pies0.pcx" below it.
inline constexpr int kUpperStripRow = 133;
inline constexpr int kLowerStripRow = 276;
inline constexpr int kFeetStripRow = 407;
int StripRow(std::string_view strip_picture);
// The last row of the strip drawn at `strip_row`: each reaches down to the
// next one's row, the feet's strip to the screen's bottom.
int StripBottom(int strip_row);

// The strip pictures (as record lines) that placing `part` draws when the
// parts in `placed` are already on the doll.
std::vector<std::string> StripLines(BodyPart part, PartSet placed);

// "partes.pcx" and the white frame.
std::vector<std::string> PaletteAndFrameLines();
// The silhouette, the palette and the frame, and the pointer shown: the
// doll made ready for the second and third games.
std::vector<std::string> ResetDollLines();

// A feedback picture: where the game shows it (before the placement rule)
// and the light blue bar that paints it over.
struct FeedbackFact {
  std::string_view picture;
  int x;
  int y;
  int bar_x1;
  int bar_y1;
  int bar_x2;
  int bar_y2;
};
inline constexpr FeedbackFact kBien = {"bien.pcx", 145, 365, 137, 360, 280, 475};
inline constexpr FeedbackFact kMal = {"mal.pcx", 140, 360, 137, 360, 250, 475};
inline constexpr int kLightBlueIndex = 9;
// The column a picture shown at x starts at: 8 * (x div 8).
inline constexpr int PictureColumn(int x) { return x / 8 * 8; }
// Its record lines: "bien.pcx 145,365" and "bar 137,360-280,475 9".
std::string PictureLine(const FeedbackFact& feedback);
std::string BarLine(const FeedbackFact& feedback);

// What the child hears said: each game's question, and the part with its
// article after a right answer.
inline constexpr std::string_view kMissingPartQuestionSaid = "¿Qué le falta al muñeco?";
inline constexpr std::string_view kBuildDollQuestionSaid = "¡Vamos a armar el muñeco!";
inline constexpr std::string_view kPointToPartQuestionSaid = "¿Qué es esto?";
std::string_view SaidForPart(BodyPart part);

// The five end-of-game tunes: how many notes, how many base lengths in all,
// and the base length the reward plays each with.
struct TuneFact {
  size_t notes;
  int length_in_t;
  int reward_base_length;
};
// Tunes 1..5 at entries 0..4.
extern const std::array<TuneFact, 5> kTuneFacts;
int RewardBaseLength(int tune);
// How long tune n lasts when the reward plays it, in hundredths.
int RewardHundredths(int tune);

inline const std::string kRightJingleLine =
    "sound 196:7 196:7 262:14 247:7 262:7 294:14 262:7 294:7 330:14";
inline const std::string kWrongBuzzLine = "sound 100:10+80:10+60:10+40:10+40:10";

// How long feedbacks last, in hundredths: a wrong answer is the buzz (five
// steps of 10) and a pause of two seconds (play/wrong_answer.cpp), a part
// placed in the second and third games the jingle and a pause of two
// seconds too, a rule of its own (games/doll_strips.cpp); a right answer in
// the missing-part game is followed by five seconds; the reward without its
// tune (the tunes switched off) is a silence of four.
inline constexpr int kWrongBuzzHundredths = 50;
inline constexpr int kWrongPauseHundredths = 200;
inline constexpr int kPlacedPauseHundredths = 200;
inline constexpr int kWrongFeedbackHundredths = kWrongBuzzHundredths + kWrongPauseHundredths;
inline constexpr int kFoundPauseHundredths = 500;
inline constexpr int kSilentRewardHundredths = 400;

// A button held down on a wrong band from its press for this long brings
// `n` wrong answers: n - 1 whole feedbacks, and the release half-way
// through the n-th.
constexpr int64_t HoldForWrongAnswers(int n) {
  return (2 * n - 1) * int64_t{kWrongFeedbackHundredths} * 10000 / 2;
}

// The trace's line of each pause ("wait 200").
std::string WrongPauseLine();
std::string PlacedPauseLine();

// "mal.pcx", the buzz, two seconds, the light blue bar.
std::vector<std::string> WrongAnswerLines();
// The right answer of games 2 and 3 for `part` with `placed` already on
// the doll: pointer hidden, strips, palette and frame, pointer shown,
// "bien.pcx", the jingle, two seconds, the light blue bar.
std::vector<std::string> PlacedAnswerLines(BodyPart part, const PartSet& placed);
// The right answer of the missing-part game (after the pointer was hidden,
// on a click): the whole doll, palette and frame, "bien.pcx", the jingle.
// Its five seconds of pause come after the last line.
std::vector<std::string> MissingPartFoundLines();
// A dark grey arrow outline from its tip, then the light green fill.
std::vector<std::string> ArrowLines(int tip_x, int tip_y);

// Appends `more` to `lines`.
void Append(std::vector<std::string>& lines, const std::vector<std::string>& more);

// The lines without their "wait" lines, to compare with a transcript made
// with Waits::kHidden.
std::vector<std::string> WithoutWaits(std::vector<std::string> lines);
