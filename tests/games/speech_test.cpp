// What a child hears said in whole runs: each game's question once its
// first picture is up (game 3's at every arrow) and again once a wrong
// answer's picture is painted over, each right answer's part once its
// jingle has ended, never a word over a tone, and a run that lasts as long
// without a voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "children.h"
#include "flow/program.h"
#include "game_machine.h"
#include "play/feedback_places.h"
#include "rewards.h"

namespace {

using host::ScriptMachine;
using Line = ScriptMachine::SpeechLine;

// A line as the tests compare it: the event it came right after (the
// index of the last event recorded before it) and its text.
struct Said {
  size_t after;
  std::string text;
  bool operator==(const Said&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Said& said) {
  return out << "after event " << said.after << ": \"" << said.text << "\"";
}

std::vector<Said> SaidOf(const std::vector<Line>& lines) {
  std::vector<Said> said;
  for (const Line& line : lines) said.push_back({line.events_before - 1, line.text});
  return said;
}

bool IsShow(const Event& e) { return e.kind == EventKind::kMouseShow; }
bool IsMalBar(const Event& e) {
  return e.kind == EventKind::kDraw && e.draw.kind == host::DrawRecord::Kind::kBar &&
         e.draw.x1 == kMalBar.x1 && e.draw.y1 == kMalBar.y1 && e.draw.x2 == kMalBar.x2 &&
         e.draw.y2 == kMalBar.y2;
}
bool IsFill(const Event& e) {
  return e.kind == EventKind::kDraw && e.draw.kind == host::DrawRecord::Kind::kFloodFill;
}

size_t NextShow(const ScriptMachine& m, size_t from) { return FindEvent(m, IsShow, from); }

// The last picture shown before event `at` other than the palette.
std::string PictureBefore(const ScriptMachine& m, size_t at) {
  for (size_t i = at; i-- > 0;) {
    const Event& e = m.Events()[i];
    if (e.kind == EventKind::kDraw && e.draw.kind == host::DrawRecord::Kind::kPicture &&
        e.draw.name != "partes.pcx") {
      return e.draw.name;
    }
  }
  return "";
}

// What the rules say the game asks to be said, read off the record of the
// run: the pictures, the arrows and the jingles. `build_order` is the
// order in which the child put the parts on the doll in game 2.
std::vector<Said> ExpectedLines(const ScriptMachine& m, const std::vector<BodyPart>& build_order) {
  std::vector<Said> expected;
  const std::vector<size_t> silhouettes = PictureIndices(m, "silueta.pcx");
  const size_t game2 = silhouettes.size() > 0 ? silhouettes[0] : m.Events().size();
  const size_t game3 = silhouettes.size() > 1 ? silhouettes[1] : m.Events().size();
  // After the jingle of a right answer: the part's name.
  auto part_after_jingle = [&](size_t bien, BodyPart part) {
    expected.push_back({EndOfNote(m, bien, 9), std::string(SaidForPart(part))});
  };

  // Game 1: the question at the first turn's picture, a stop at every
  // later one (once the pointer is shown), the part after each jingle.
  std::optional<BodyPart> missing;
  for (size_t i = 0; i < game2; ++i) {
    const Event& e = m.Events()[i];
    if (IsPictureStartingWith(e, "sin")) {
      missing = PartMissingFrom(e.draw.name);
      expected.push_back(
          {NextShow(m, i), expected.empty() ? std::string(kMissingPartQuestionSaid) : ""});
    }
    if (IsPicture(e, "bien.pcx")) part_after_jingle(i, *missing);
  }
  // Game 2: the question once the silhouette is up, and the part after
  // each placement's jingle; the finished doll's "bien.pcx" has none.
  if (game2 < m.Events().size()) {
    expected.push_back({NextShow(m, game2), std::string(kBuildDollQuestionSaid)});
  }
  size_t placed = 0;
  for (size_t i : PictureIndices(m, "bien.pcx", game2, game3)) {
    if (PictureBefore(m, i) == "muneco0.pcx") continue;
    part_after_jingle(i, build_order.at(placed++));
  }
  // Game 3: the question once each arrow is filled in, the part after
  // each jingle.
  std::optional<BodyPart> pointed;
  for (size_t i = game3; i < m.Events().size(); ++i) {
    const Event& e = m.Events()[i];
    if (IsFill(e)) {
      pointed = PartPointedAt(e.draw.x1 + 20, e.draw.y1);
      expected.push_back({i, std::string(kPointToPartQuestionSaid)});
    }
    if (IsPicture(e, "bien.pcx")) part_after_jingle(i, *pointed);
  }
  // After a wrong answer, the game's question once its bar has painted
  // "mal.pcx" over; never a word for the mistake itself.
  for (size_t i = 0; i < m.Events().size(); ++i) {
    if (!IsMalBar(m.Events()[i])) continue;
    const std::string_view question = i < game2   ? kMissingPartQuestionSaid
                                      : i < game3 ? kBuildDollQuestionSaid
                                                  : kPointToPartQuestionSaid;
    expected.push_back({i, std::string(question)});
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Said& a, const Said& b) { return a.after < b.after; });
  return expected;
}

const std::vector<BodyPart> kPaletteOrder(std::begin(kAllParts), std::end(kAllParts));
const std::vector<BodyPart> kHeadFirst = {BodyPart::Head, BodyPart::Feet,  BodyPart::Trunk,
                                          BodyPart::Arms, BodyPart::Hands, BodyPart::Legs};

BodyPart NextPart(BodyPart part) { return BodyPartNumbered(PartNumber(part) % 6 + 1); }

// Wrong before right in every game, by click and by digit: another band
// in games 1 and 3, a part already on the doll in game 2.
ScriptMachine::Action MistakenChild() {
  return PlanningChild([](const Question& q) {
    switch (q.game) {
      case Game::kMissingPart:
        return std::vector<Move>{ClickBandOf(NextPart(q.answer)), TypeDigitOf(q.answer)};
      case Game::kBuildDoll:
        if (q.number == 1) return std::vector<Move>{ClickRow(100), ClickBandOf(q.answer)};
        return std::vector<Move>{TypeDigitOf(kPaletteOrder.front()), ClickBandOf(q.answer)};
      case Game::kPointToPart:
        break;
    }
    return std::vector<Move>{TypeDigitOf(NextPart(q.answer)), ClickBandOf(q.answer)};
  });
}

// Right answers, but Esc at the third question of every game: the last
// one ends the program.
ScriptMachine::Action LeavingChild() {
  return PlanningChild([](const Question& q) {
    return std::vector<Move>{q.number == 3 ? TypeKey(kEsc) : TypeDigitOf(q.answer)};
  });
}

struct RunCase {
  const char* what;
  std::function<ScriptMachine::Action()> child;
  std::vector<BodyPart> build_order;
  int exit_code;
};

const RunCase kRuns[] = {
    {"right at once, by digits", [] { return RightByDigits(); }, kPaletteOrder, 0},
    {"right at once, by clicks, head first", [] { return RightByClicks(kHeadFirst); }, kHeadFirst,
     0},
    {"wrong before right in every game", MistakenChild, kPaletteOrder, 0},
    {"Esc at the third question of each game", LeavingChild, kPaletteOrder, 1},
};

TEST(Speech, EachQuestionOnceItsPictureIsUpEachPartAfterItsJingleAndNothingElse) {
  for (const RunCase& run : kRuns) {
    SCOPED_TRACE(run.what);
    GameMachine m(NoPictures(10u * 360000u + 4321u));
    m->SetChild(run.child());
    EXPECT_EQ(ExitCodeOf(RunProgram), run.exit_code);
    EXPECT_EQ(SaidOf(m->LinesAsked()), ExpectedLines(*m, run.build_order));
    // With a voice, each line asked is what the voice is told to say.
    std::vector<std::string> asked, told;
    for (const Line& line : m->LinesAsked()) {
      if (!line.text.empty()) asked.push_back(line.text);
    }
    for (const Line& line : m->VoiceTold()) {
      if (!line.text.empty()) told.push_back(line.text);
    }
    EXPECT_EQ(told, asked);
  }
}

TEST(Speech, APartsNameHasItsWholePauseBeforeAnythingElseHappens) {
  GameMachine m(NoPictures(12u * 360000u));
  m->SetChild(RightByDigits());
  EXPECT_EQ(ExitCodeOf(RunProgram), 0);
  const size_t game2 = PictureIndices(*m, "silueta.pcx").at(0);
  int parts = 0;
  // Only the names of parts: a question is followed by the child's answer.
  for (const Line& line : m->LinesAsked()) {
    bool is_part = false;
    for (BodyPart part : kAllParts) is_part = is_part || line.text == SaidForPart(part);
    if (!is_part) continue;
    ++parts;
    ASSERT_LT(line.events_before, m->Events().size());
    const int64_t quiet = m->Events()[line.events_before].time_us - line.time_us;
    // Five seconds after a right answer of game 1, two in games 2 and 3.
    const int pause = line.events_before < game2 ? kFoundPauseHundredths : kPlacedPauseHundredths;
    EXPECT_GE(ClockHundredths(quiet), pause) << line.text << " at " << line.time_us;
  }
  EXPECT_EQ(parts, 14 + 6 + 6);
}

TEST(Speech, NeverAWordOverATone) {
  // Whatever the child does, the voice is quiet whenever the speaker
  // starts a tone: the line asked is said with the speaker off, and a line
  // still being said is stopped when a tone starts.
  for (const RunCase& run : kRuns) {
    SCOPED_TRACE(run.what);
    GameMachine m(NoPictures(15u * 360000u + 77u));
    m->SetChild(run.child());
    ExitCodeOf(RunProgram);
    const auto& events = m->Events();
    const auto& told = m->VoiceTold();
    bool speaker_on = false, speaking = false;
    size_t next_told = 0;
    int tones = 0;
    for (size_t i = 0; i <= events.size(); ++i) {
      for (; next_told < told.size() && told[next_told].events_before == i; ++next_told) {
        EXPECT_FALSE(speaker_on && !told[next_told].text.empty())
            << "\"" << told[next_told].text << "\" said over a tone, after event " << i;
        speaking = !told[next_told].text.empty();
      }
      if (i == events.size()) break;
      if (events[i].kind == EventKind::kSpeakerOn) {
        EXPECT_FALSE(speaking) << "a tone started over speech, event " << i;
        speaker_on = true;
        ++tones;
      }
      if (events[i].kind == EventKind::kSpeakerOff) speaker_on = false;
    }
    EXPECT_EQ(next_told, told.size());
    EXPECT_GT(tones, 20);
    EXPECT_FALSE(speaking) << "still speaking when the program ended";
  }
}

TEST(Speech, ARunWithoutAVoiceIsSilentAndTheSameToTheMicrosecond) {
  for (const RunCase& run : kRuns) {
    SCOPED_TRACE(run.what);
    auto play = [&](bool voice) {
      ScriptMachine::Options options = NoPictures(16u * 360000u + 999u);
      options.voice = voice;
      auto m = std::make_unique<GameMachine>(options);
      (*m)->SetChild(run.child());
      EXPECT_EQ(ExitCodeOf(RunProgram), run.exit_code);
      return m;
    };
    const auto spoken = play(true);
    const auto silent = play(false);
    EXPECT_FALSE((*spoken)->VoiceTold().empty());
    EXPECT_TRUE((*silent)->VoiceTold().empty());
    EXPECT_EQ((*spoken)->Now(), (*silent)->Now());
    EXPECT_EQ(Transcript(**spoken, 0, SIZE_MAX, Waits::kShown),
              Transcript(**silent, 0, SIZE_MAX, Waits::kShown));
    const auto& a = (*spoken)->Events();
    const auto& b = (*silent)->Events();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].time_us, b[i].time_us) << "event " << i;
    }
  }
}

TEST(Speech, TheSwitchStopsTheLineBeingSaidAndSilencesTheNextUntilItIsOnAgain) {
  GameMachine m(NoPictures(11u * 360000u));
  // Off 0.3 s into game 1's first question, on again 20 s later.
  int64_t question_us = -1;
  auto switched = std::make_shared<int>(0);
  // A child who thinks two seconds before each answer.
  auto slow_child = PlanningChild(
      [](const Question& q) { return std::vector<Move>{TypeDigitOf(q.answer)}; }, {}, 2 * kSecond);
  m->SetChild([child = slow_child, switched, &question_us](ScriptMachine& s) {
    if (question_us < 0 && !s.LinesAsked().empty()) question_us = s.LinesAsked().front().time_us;
    if (*switched == 0 && question_us >= 0 && s.Now() >= question_us + 300 * kMs) {
      s.SwitchSpeech();
      *switched = 1;
    }
    if (*switched == 1 && s.Now() >= question_us + 20 * kSecond) {
      s.SwitchSpeech();
      *switched = 2;
    }
    child(s);
  });
  EXPECT_EQ(ExitCodeOf(RunProgram), 0);
  const auto& told = m->VoiceTold();
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told[0].text, kMissingPartQuestionSaid);
  EXPECT_EQ(told[1].text, "") << "switching off did not stop the question";
  EXPECT_EQ(told[1].time_us, question_us + 300 * kMs);
  ASSERT_GE(told.size(), 3u);
  EXPECT_GE(told[2].time_us, question_us + 20 * kSecond) << "a line was said while off";
  // From then on every line asked is said again.
  size_t asked_after = 0, told_after = 0;
  for (const Line& line : m->LinesAsked()) {
    asked_after += line.time_us >= question_us + 20 * kSecond && !line.text.empty();
  }
  for (const Line& line : told) told_after += line.time_us >= told[2].time_us && !line.text.empty();
  EXPECT_EQ(told_after, asked_after);
}

// Taps a child makes on the picture: on the doll (right of the palette),
// and on the bars beside the picture, which are no doll.
Move TapDoll() {
  return [](ScriptMachine& s) { s.Tap(400, 200); };
}
Move TapBar() {
  return [](ScriptMachine& s) { s.Tap(700, 200); };
}
Move Nothing() {
  return [](ScriptMachine&) {};
}

// The non-empty lines the voice was told, in order.
std::vector<std::string> ToldTexts(const ScriptMachine& m) {
  std::vector<std::string> told;
  for (const Line& line : m.VoiceTold()) {
    if (!line.text.empty()) told.push_back(line.text);
  }
  return told;
}

// Game 1's first two questions, each with the child's taps before its
// right answer, then Esc through every game.
ScriptMachine::Action TappingChild(std::vector<Move> first, std::vector<Move> second) {
  return PlanningChild([first, second](const Question& q) {
    std::vector<Move> moves = q.game != Game::kMissingPart ? std::vector<Move>{}
                              : q.number == 1              ? first
                              : q.number == 2              ? second
                                                           : std::vector<Move>{};
    moves.push_back(q.game == Game::kMissingPart && q.number <= 2 ? TypeDigitOf(q.answer)
                                                                  : TypeKey(kEsc));
    return moves;
  });
}

TEST(Speech, ATapOnTheDollAsksTheQuestionAgainOnceUntilAnAnswer) {
  const std::string q1(kMissingPartQuestionSaid);
  struct Case {
    const char* what;
    std::vector<Move> first, second;
    int again_first, again_second;  // the question said again at each
  } cases[] = {
      {"one tap: the question again", {TapDoll()}, {}, 1, 0},
      {"two taps: once", {TapDoll(), TapDoll()}, {}, 1, 0},
      {"after an answer: again (game 1 asks only at its first turn)",
       {TapDoll(), TapDoll()},
       {TapDoll(), TapDoll()},
       1,
       1},
      {"a tap on the bars beside the picture: nothing", {TapBar()}, {TapBar()}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameMachine m(NoPictures(10u * 360000u + 17u));
    m->SetChild(TappingChild(c.first, c.second));
    ExitCodeOf(RunProgram);
    const std::vector<std::string> told = ToldTexts(*m);
    // The question, its repeats, the first part; the second part after the
    // second answer.
    ASSERT_GE(told.size(), 3u);
    size_t at = 0;
    EXPECT_EQ(told[at++], q1);
    for (int i = 0; i < c.again_first; ++i) EXPECT_EQ(told.at(at++), q1);
    EXPECT_NE(told.at(at++), q1) << "the first answer's part";
    for (int i = 0; i < c.again_second; ++i) EXPECT_EQ(told.at(at++), q1);
    EXPECT_NE(told.at(at++), q1) << "the second answer's part";
    // The game asked for none of them: they are the host's.
    EXPECT_EQ(std::count(told.begin(), told.end(), q1) - 1,
              std::count_if(m->LinesAsked().begin(), m->LinesAsked().end(),
                            [&](const Line& l) { return l.text == q1; }) -
                  1 + c.again_first + c.again_second);
  }
}

TEST(Speech, ATapOnTheDollChangesNothingOfTheRun) {
  auto play = [](std::vector<Move> first, std::vector<Move> second) {
    auto m = std::make_unique<GameMachine>(NoPictures(9u * 360000u + 5u));
    (*m)->SetChild(TappingChild(std::move(first), std::move(second)));
    ExitCodeOf(RunProgram);
    return m;
  };
  const auto tapped = play({TapDoll(), TapDoll()}, {TapDoll()});
  const auto still = play({Nothing(), Nothing()}, {Nothing()});
  EXPECT_GT((*tapped)->VoiceTold().size(), (*still)->VoiceTold().size());
  EXPECT_EQ((*tapped)->Now(), (*still)->Now());
  EXPECT_EQ(Transcript(**tapped, 0, SIZE_MAX, Waits::kShown),
            Transcript(**still, 0, SIZE_MAX, Waits::kShown));
  const auto& a = (*tapped)->Events();
  const auto& b = (*still)->Events();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].time_us, b[i].time_us) << "event " << i;
}

TEST(Speech, ATapOnTheDollWhileTheGameShowsAFeedbackSaysNothing) {
  // Taps every 50 ms through the whole run, whatever the game is doing:
  // only those made while it asks may say the question, never one over a
  // tone, a feedback or a tune.
  GameMachine m(NoPictures(8u * 360000u + 3u));
  m->SetChild(MistakenChild());
  for (int64_t t = 0; t < 200 * kSecond; t += 50 * kMs) {
    m->ScheduleAnyRead(t, [](ScriptMachine& s) {
      if (s.CurrentPoll() == ScriptMachine::PollKind::kNone) s.Tap(400, 200);
    });
  }
  EXPECT_EQ(ExitCodeOf(RunProgram), 0);
  // Taps made only while the game waited told the voice nothing more than
  // the game asked.
  std::vector<std::string> asked;
  for (const Line& line : m->LinesAsked()) {
    if (!line.text.empty()) asked.push_back(line.text);
  }
  EXPECT_EQ(ToldTexts(*m), asked);
}

// The first tone of each reward's tune: the first tone after the last line
// the game asked for before the next game began (or the run ended), when
// the game's last answer has had its part's name and pause.
std::vector<int64_t> TuneStarts(const ScriptMachine& m) {
  std::vector<size_t> ends = PictureIndices(m, "silueta.pcx");
  ends.push_back(m.Events().size());
  std::vector<int64_t> starts;
  for (size_t end : ends) {
    size_t last_line = 0;
    for (const Line& line : m.LinesAsked()) {
      if (line.events_before <= end && !line.text.empty()) last_line = line.events_before;
    }
    for (size_t i = last_line; i < end; ++i) {
      if (m.Events()[i].kind == EventKind::kSpeakerOn) {
        starts.push_back(m.Events()[i].time_us);
        break;
      }
    }
  }
  return starts;
}

// The first tone at or after `us`, or the end of the run.
int64_t NextToneAfter(const ScriptMachine& m, int64_t us) {
  for (const Event& e : m.Events()) {
    if (e.kind == EventKind::kSpeakerOn && e.time_us >= us) return e.time_us;
  }
  return INT64_MAX;
}

TEST(Speech, ALineBeforeATuneIsHeardWholeOrNotStarted) {
  // A recorded voice whose parts' names are long, as an adult's may be:
  // longer than the two seconds before the tunes of games 2 and 3, shorter
  // than game 1's five.
  ScriptMachine::Options options = NoPictures(13u * 360000u + 21u);
  for (BodyPart part : kAllParts)
    options.voice_line_us[std::string(SaidForPart(part))] = 2500 * kMs;
  options.voice_line_us[std::string(kMissingPartQuestionSaid)] = 1500 * kMs;
  GameMachine m(options);
  m->SetChild(RightByDigits());
  EXPECT_EQ(ExitCodeOf(RunProgram), 0);
  const std::vector<int64_t> tunes = TuneStarts(*m);
  ASSERT_EQ(tunes.size(), 3u);
  for (const Line& line : m->VoiceTold()) {
    const auto known = options.voice_line_us.find(line.text);
    if (known == options.voice_line_us.end()) continue;
    const int64_t tone = NextToneAfter(*m, line.time_us);
    const bool before_a_tune = std::find(tunes.begin(), tunes.end(), tone) != tunes.end();
    EXPECT_FALSE(before_a_tune && line.time_us + known->second > tone)
        << "\"" << line.text << "\" at " << line.time_us << " is cut by the tune at " << tone;
  }
  // Game 1's last part is heard whole; the last of games 2 and 3 is asked
  // but not started.
  size_t asked_parts = 0, told_parts = 0;
  for (const Line& line : m->LinesAsked())
    asked_parts += line.text.starts_with("¡L") || line.text.starts_with("¡E");
  for (const Line& line : m->VoiceTold())
    told_parts += line.text.starts_with("¡L") || line.text.starts_with("¡E");
  EXPECT_EQ(asked_parts, 14u + 6u + 6u);
  EXPECT_EQ(told_parts, asked_parts - 2);
  // And the run is the run without a voice, to the microsecond.
  ScriptMachine::Options without = NoPictures(13u * 360000u + 21u);
  without.voice = false;
  GameMachine silent(without);
  silent->SetChild(RightByDigits());
  ExitCodeOf(RunProgram);
  EXPECT_EQ(m->Now(), silent->Now());
  ASSERT_EQ(m->Events().size(), silent->Events().size());
  for (size_t i = 0; i < m->Events().size(); ++i) {
    ASSERT_EQ(m->Events()[i].time_us, silent->Events()[i].time_us) << "event " << i;
  }
}

TEST(Speech, WithTheTunesOffTheLastPartIsSaidWhateverItsLength) {
  // No tune follows: the line has the four silent seconds too, and no tone
  // to cut it.
  ScriptMachine::Options options = NoPictures(13u * 360000u + 21u);
  for (BodyPart part : kAllParts)
    options.voice_line_us[std::string(SaidForPart(part))] = 2500 * kMs;
  GameMachine m(options);
  m->SetChild([child = RightByDigits(), off = false](ScriptMachine& s) mutable {
    if (!off) s.TypeText("m");  // read at the first question: the tunes off
    off = true;
    child(s);
  });
  EXPECT_EQ(ExitCodeOf(RunProgram), 0);
  std::vector<std::string> asked, told;
  for (const Line& line : m->LinesAsked()) {
    if (!line.text.empty()) asked.push_back(line.text);
  }
  EXPECT_EQ(ToldTexts(*m), asked);
}

}  // namespace
