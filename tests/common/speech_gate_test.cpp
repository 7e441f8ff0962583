// The rules between the game's lines and a host's voice: the switch, the
// stop at a tone and at the end, and no stop asked of a voice that is
// already quiet.
#include "host/common/speech_gate.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A voice that writes down what it is told: "say X" or "stop".
class RecordingVoice : public host::Voice {
 public:
  // The text is copied into the list, because a string_view doesn't keep its characters alive and
  // the list is compared after the call has ended.
  void Say(std::string_view utf8) override { told.push_back("say " + std::string(utf8)); }
  void Stop() override { told.push_back("stop"); }
  // Kept in the order of the calls and compared whole, so an extra stop fails a case just as a
  // missing line does.
  std::vector<std::string> told;
};

// The gate has to remember whether a line may still be sounding. Speak sets that, and the first
// Hush, empty line or switching off sends one stop and clears it, so the later ones send nothing.
TEST(SpeechGate, TellsTheVoiceWhatTheSwitchAndTheRulesSay) {
  using Steps = std::function<void(host::SpeechGate&)>;
  struct Case {
    const char* what;
    // Whether the switch is on when the gate is made. Toggle turns it round from here, so with
    // false the first Toggle switches the voice on.
    bool on;
    Steps steps;
    std::vector<std::string> told;
  } cases[] = {
      {"a line, then another that replaces it",
       true,
       [](auto& g) { g.Speak("¿Qué es esto?"), g.Speak("¡Los pies!"); },
       {"say ¿Qué es esto?", "say ¡Los pies!"}},
      {"an empty line stops what is said",
       true,
       [](auto& g) { g.Speak("¡La cabeza!"), g.Speak(""); },
       {"say ¡La cabeza!", "stop"}},
      {"the notes of a tune stop a line once",
       true,
       [](auto& g) { g.Speak("¡El tronco!"), g.Hush(), g.Hush(), g.Hush(); },
       {"say ¡El tronco!", "stop"}},
      {"nothing said, nothing to stop", true, [](auto& g) { g.Hush(), g.Speak(""); }, {}},
      {"switched off: silent, and what was said stops",
       true,
       [](auto& g) { g.Speak("¡Las manos!"), g.Toggle(), g.Speak("¿Qué es esto?"), g.Hush(); },
       {"say ¡Las manos!", "stop"}},
      {"off from the start: never a word",
       false,
       [](auto& g) { g.Speak("¿Qué le falta al muñeco?"), g.Hush(); },
       {}},
      {"switched on again: the next line is said",
       false,
       [](auto& g) { g.Speak("¡Los brazos!"), g.Toggle(), g.Speak("¡Las piernas!"); },
       {"say ¡Las piernas!"}},
      {"switched on does not repeat the last line",
       true,
       [](auto& g) { g.Speak("¡Los pies!"), g.Switch(false), g.Switch(true), g.Hush(); },
       {"say ¡Los pies!", "stop"}},
  };
  for (const Case& c : cases) {
    // The gate is given the voice by reference and calls it during the steps, so the voice is
    // declared first and outlives it.
    RecordingVoice voice;
    host::SpeechGate gate(voice, c.on);
    c.steps(gate);
    EXPECT_EQ(voice.told, c.told) << c.what;
  }
}

}  // namespace

namespace {

// The game speaks Spanish; the voice hears the language being played, and
// never a Spanish text in another language.
TEST(SpeechGate, TheVoiceHearsTheLanguageBeingPlayed) {
  // Speak gets the Spanish text and looks up its line in the language being played. Spanish itself
  // lets an unknown text through, but in the other languages it counts as silence: "Hola" stops
  // "Els peus!" and is not said.
  struct Case {
    host::Language language;
    std::vector<std::string> told;
  } cases[] = {
      {host::Language::kSpanish, {"say ¿Qué es esto?", "say ¡Los pies!", "say Hola"}},
      {host::Language::kCatalan, {"say Què és això?", "say Els peus!", "stop"}},
      {host::Language::kGalician, {"say Que é isto?", "say Os pés!", "stop"}},
      {host::Language::kBasque, {"say Zer da hau?", "say Oinak!", "stop"}},
      {host::Language::kEnglish, {"say What is this?", "say The feet!", "stop"}},
  };
  for (const Case& c : cases) {
    RecordingVoice voice;
    host::SpeechGate gate(voice, true, c.language);
    gate.Speak("¿Qué es esto?");
    gate.Speak("¡Los pies!");
    gate.Speak("Hola");  // not one of the game's lines
    EXPECT_EQ(voice.told, c.told) << host::LanguageCode(c.language);
  }
}

}  // namespace

namespace {

// A tap on the doll asks the game's current question again: once until
// the next answer's tone or the game's next line, never while off, never
// a part's name, in the language being played.
TEST(SpeechGate, ATapOnTheDollAsksTheCurrentQuestionOnceUntilAnAnswer) {
  using Steps = std::function<void(host::SpeechGate&)>;
  // The gate keeps the last question apart from the last line said, along with whether it has
  // already been asked again. The cases below move these two separately.
  struct Case {
    const char* what;
    Steps steps;
    std::vector<std::string> told;
  } cases[] = {
      {"the question again",
       [](auto& g) { g.Speak("¿Qué es esto?"), g.AskAgain(); },
       {"say ¿Qué es esto?", "say ¿Qué es esto?"}},
      {"twice: once",
       [](auto& g) { g.Speak("¿Qué le falta al muñeco?"), g.AskAgain(), g.AskAgain(); },
       {"say ¿Qué le falta al muñeco?", "say ¿Qué le falta al muñeco?"}},
      {"after an answer's tone: again, and once",
       [](auto& g) {
         // The first tap repeats the line and uses up the turn. Hush stops the voice and gives the
         // turn back, so the second tap speaks and the third doesn't: three times said in all,
         // with one stop.
         g.Speak("¡Vamos a armar el muñeco!"), g.AskAgain(), g.Hush(), g.AskAgain(), g.AskAgain();
       },
       {"say ¡Vamos a armar el muñeco!", "say ¡Vamos a armar el muñeco!", "stop",
        "say ¡Vamos a armar el muñeco!"}},
      {"after a right answer's part, the question still in force",
       [](auto& g) {
         // The part's name and the empty line are both spoken after the question, but neither
         // takes its place, so the tap brings back the question and not "¡Los pies!".
         g.Speak("¿Qué le falta al muñeco?"), g.Hush(), g.Speak("¡Los pies!"), g.Speak("");
         g.AskAgain();
       },
       {"say ¿Qué le falta al muñeco?", "stop", "say ¡Los pies!", "stop",
        "say ¿Qué le falta al muñeco?"}},
      {"before any question: nothing",
       [](auto& g) { g.AskAgain(), g.Speak("¡Los pies!"), g.AskAgain(); },
       {"say ¡Los pies!"}},
      {"the game's line said again counts as asked again, a tap after it asks once more",
       [](auto& g) {
         // Without the game's own repeat the second tap would be silent. That repeat gives the
         // turn back, which makes four times in all: two from the game and two from taps.
         g.Speak("¿Qué es esto?"), g.AskAgain(), g.Speak("¿Qué es esto?"), g.AskAgain();
       },
       {"say ¿Qué es esto?", "say ¿Qué es esto?", "say ¿Qué es esto?", "say ¿Qué es esto?"}},
      {"switched off: nothing; on again: the question",
       [](auto& g) {
         // The tap while off says nothing and doesn't use up the turn either, so the tap after
         // switching on is still answered. Switching on alone says nothing.
         g.Speak("¿Qué es esto?"), g.Switch(false), g.AskAgain(), g.Switch(true), g.AskAgain();
       },
       {"say ¿Qué es esto?", "stop", "say ¿Qué es esto?"}},
      {"the question of the game now played",
       [](auto& g) {
         // A newer question replaces the older one, so a tap can't bring back what an earlier game
         // asked.
         g.Speak("¿Qué le falta al muñeco?"), g.Hush(), g.Speak("¡Vamos a armar el muñeco!");
         g.AskAgain();
       },
       {"say ¿Qué le falta al muñeco?", "stop", "say ¡Vamos a armar el muñeco!",
        "say ¡Vamos a armar el muñeco!"}},
  };
  for (const Case& c : cases) {
    RecordingVoice voice;
    host::SpeechGate gate(voice, true);
    c.steps(gate);
    EXPECT_EQ(voice.told, c.told) << c.what;
  }
  // The repeat goes through the same lookup as the line itself, so it is heard in Catalan although
  // the game gave Spanish.
  RecordingVoice voice;
  host::SpeechGate gate(voice, true, host::Language::kCatalan);
  gate.Speak("¿Qué es esto?");
  gate.AskAgain();
  EXPECT_EQ(voice.told, (std::vector<std::string>{"say Què és això?", "say Què és això?"}));
}

}  // namespace

namespace {

// A recorded voice: it knows how long it says each of its lines.
class ClipVoice : public RecordingVoice {
 public:
  // The text asked about is the one to be said, already in the language being played. An empty
  // result means that the length is unknown, not that it is zero.
  std::optional<int64_t> LineMicroseconds(std::string_view utf8) const override {
    if (utf8 == "¡Los pies!") return 1'800'000;
    if (utf8 == "Els peus!") return 2'400'000;
    return std::nullopt;
  }
};

// The line is started when its length is at most the room left. With a line of 1,800,000
// microseconds, a room of 1,800,000 is enough and 1,799,999 is not.
TEST(SpeechGate, ALineBeforeATuneIsStartedOnlyWhenItEndsBeforeIt) {
  struct Case {
    const char* what;
    host::Language language;
    // The time left until the tune, in microseconds, the same unit as the voice's lengths.
    int64_t room_us;
    std::vector<std::string> told;
  } cases[] = {
      {"it ends before the tune: said",
       host::Language::kSpanish,
       2'000'000,
       {"say ¿Qué es esto?", "say ¡Los pies!"}},
      {"just ends at it: said",
       host::Language::kSpanish,
       1'800'000,
       {"say ¿Qué es esto?", "say ¡Los pies!"}},
      {"it would run into the tune: not started, the line before stopped",
       host::Language::kSpanish,
       1'799'999,
       {"say ¿Qué es esto?", "stop"}},
      {"the length of the language's clip counts",
       host::Language::kCatalan,
       2'000'000,
       {"say Què és això?", "stop"}},
  };
  for (const Case& c : cases) {
    ClipVoice voice;
    host::SpeechGate gate(voice, true, c.language);
    // A line is put in the voice first, so that refusing the next one shows as a stop. In Catalan
    // the 2.4 s clip doesn't fit in 2 s, though the Spanish one of 1.8 s would.
    gate.Speak("¿Qué es esto?");
    gate.SpeakBeforeTune("¡Los pies!", c.room_us);
    EXPECT_EQ(voice.told, c.told) << c.what;
  }
  // A line of no known length (a device's voice) is said as ever.
  ClipVoice voice;
  host::SpeechGate gate(voice, true);
  // With one microsecond of room a known length would be refused, so this passes just because the
  // voice gives none.
  gate.SpeakBeforeTune("¡La cabeza!", 1);
  EXPECT_EQ(voice.told, std::vector<std::string>{"say ¡La cabeza!"});
}

}  // namespace
