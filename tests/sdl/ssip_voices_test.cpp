// speech-dispatcher's voice list, as the desktop's voice reads it to know
// whether there is a Spanish voice to speak with.
#include "host/sdl/ssip_voices.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

// A voice line is "249-", then name, language and variant parted by tabs; the last line has a
// space after 249 instead. The language field decides: "es" alone, or followed by "-" or "_",
// counts, but "est" does not. In the literals "\test" is a tab and then "est". Without the closing
// line the answer is false even when a Spanish voice was listed, and a line lacking fields is
// passed over.
TEST(SsipVoices, ASpanishVoiceIsFoundOnlyInAWholeList) {
  struct Case {
    const char* what;
    const char* reply;
    bool spanish;
  } cases[] = {
      {"espeak-ng: Spain and Latin America among others",
       "249-Afrikaans\taf\tnone\r\n249-Spanish (Latin America)\tes-419\tnone\r\n"
       "249-Spanish (Spain)+Adam\tes\tAdam\r\n249 OK VOICE LIST SENT\r\n",
       true},
      {"Spain written with an underscore, lines without CR",
       "249-pico\tes_ES\tnone\n249 OK VOICE LIST SENT\n", true},
      {"no Spanish: Estonian, Basque, English",
       "249-Estonian\tet\tnone\r\n249-Basque\teu\tnone\r\n249-English\ten-US\tnone\r\n"
       "249-Esperanto\teo\tnone\r\n249 OK VOICE LIST SENT\r\n",
       false},
      {"a language that only starts with es", "249-X\test\tnone\r\n249 OK VOICE LIST SENT\r\n",
       false},
      {"the dummy module: an empty list", "249 OK VOICE LIST SENT\r\n", false},
      {"an error instead of a list", "300 ERR MODULE\r\n", false},
      {"a list cut short", "249-Spanish (Spain)\tes\tnone\r\n", false},
      {"nothing", "", false},
      {"a line without fields", "249-odd\r\n249-Spanish\tes\tnone\r\n249 OK VOICE LIST SENT\r\n",
       true},
  };
  // Each reply is judged by itself.
  for (const Case& c : cases) EXPECT_EQ(ListsSpanishVoice(c.reply), c.spanish) << c.what;
}

// Each language is found by its own code only: a Catalan game never takes
// a Spanish voice, nor English a voice whose code merely starts with "en".
TEST(SsipVoices, EachLanguageFindsOnlyItsOwnVoices) {
  const std::string_view reply =
      "249-Spanish (Spain)\tes\tnone\r\n"
      "249-Catalan\tca\tnone\r\n"
      "249-English (Great Britain)\ten-GB\tnone\r\n"
      "249-Basque\teu\tnone\r\n"
      "249-Lojban\tjbo\tnone\r\n"
      "249 OK VOICE LIST SENT\r\n";
  struct Case {
    std::string_view code;
    bool found;
  } cases[] = {{"es", true},  {"ca", true}, {"en", true}, {"eu", true},
               {"gl", false}, {"e", false}, {"j", false}};
  for (const Case& c : cases) EXPECT_EQ(ListsVoiceFor(reply, c.code), c.found) << c.code;
  EXPECT_FALSE(ListsVoiceFor("249-Spanish\tes\tnone\r\n249 OK VOICE LIST SENT\r\n", "ca"));
  EXPECT_FALSE(ListsVoiceFor("249-Engl\tenm\tnone\r\n249 OK VOICE LIST SENT\r\n", "en"));
}

}  // namespace
}  // namespace host::sdl
