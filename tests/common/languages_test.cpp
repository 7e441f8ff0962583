// The languages: how each is named by a tag, an option or a locale, how the
// desktop finds the computer's, and the nine lines in each.
#include "host/common/languages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/common/voice_lines.h"

namespace host {
namespace {

TEST(Languages, TagsAndLocalesNameTheirLanguage) {
  // A tag names a language by its part before the first "-", "_", "." or "@", in either case, and
  // that part must match a code in full. "ca_ES.UTF-8@valencia" comes down to "ca" and is Catalan,
  // while "cat" and "eus_ES" name nothing, so comparing the first two letters alone would fail
  // here.
  struct Case {
    const char* named;
    // Empty means none of our languages. Falling back to Spanish is left to LanguageOfEnvironment,
    // which has to tell "fr" from "es" to go on down a list.
    std::optional<Language> language;
  } cases[] = {
      {"es", Language::kSpanish},
      {"ca", Language::kCatalan},
      {"CA", Language::kCatalan},
      {"ca-ES", Language::kCatalan},
      {"ca_ES.UTF-8", Language::kCatalan},
      {"ca_ES@valencia", Language::kCatalan},
      {"ca_ES.UTF-8@valencia", Language::kCatalan},
      {"gl_ES.UTF-8", Language::kGalician},
      {"eu_ES", Language::kBasque},
      {"eu", Language::kBasque},
      {"en_GB.UTF-8", Language::kEnglish},
      {"en-US", Language::kEnglish},
      {"en", Language::kEnglish},
      {"es_MX.UTF-8", Language::kSpanish},
      {"fr_FR.UTF-8", std::nullopt},
      {"C", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},
      {"", std::nullopt},
      {"cat", std::nullopt},
      {"c", std::nullopt},
      {"eus_ES", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageNamed(c.named), c.language) << c.named;
}

TEST(Languages, TheComputersLanguageAsGettextReadsTheEnvironment) {
  struct Case {
    const char* what;
    // A list parted by colons, searched in order: "fr:eu:ca" passes over fr and gives Basque. It
    // counts only when the locale variables name a locale other than C.
    const char* language;
    // Of this and the next two, the first that is set and not empty decides alone, even when its
    // language is not ours: fr_FR here over a Catalan LANG gives Spanish. A null stands for a
    // variable that is not set.
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language chosen;
  } cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, nullptr, Language::kSpanish},
      {"LANG alone", nullptr, nullptr, nullptr, "ca_ES.UTF-8", Language::kCatalan},
      {"Valencian", nullptr, nullptr, nullptr, "ca_ES.UTF-8@valencia", Language::kCatalan},
      {"LC_MESSAGES over LANG", nullptr, nullptr, "eu_ES.UTF-8", "es_ES.UTF-8", Language::kBasque},
      {"LC_ALL over both", nullptr, "gl_ES.UTF-8", "eu_ES.UTF-8", "ca_ES.UTF-8",
       Language::kGalician},
      {"an empty LC_ALL is unset", nullptr, "", nullptr, "en_GB.UTF-8", Language::kEnglish},
      {"LANGUAGE over the locale", "en", nullptr, nullptr, "ca_ES.UTF-8", Language::kEnglish},
      {"LANGUAGE's first of ours", "fr:eu:ca", nullptr, nullptr, "es_ES.UTF-8", Language::kBasque},
      {"LANGUAGE with none of ours", "fr:de", nullptr, nullptr, "gl_ES.UTF-8", Language::kGalician},
      {"LANGUAGE unheard in the C locale", "ca", "C", nullptr, "eu_ES.UTF-8", Language::kSpanish},
      {"LANGUAGE unheard without a locale", "ca", nullptr, nullptr, nullptr, Language::kSpanish},
      {"another language's locale", nullptr, nullptr, nullptr, "fr_FR.UTF-8", Language::kSpanish},
      {"the first set decides", nullptr, "fr_FR.UTF-8", nullptr, "ca_ES.UTF-8", Language::kSpanish},
  };
  for (const Case& c : cases) {
    // All four arguments have the same type, so the compiler would not notice two of them swapped;
    // the rows that set several variables to different languages do.
    EXPECT_EQ(LanguageOfEnvironment(c.language, c.lc_all, c.lc_messages, c.lang), c.chosen)
        << c.what;
  }
}

TEST(Languages, CodesFoldersAndTheirListing) {
  EXPECT_EQ(LanguageCodesListed(), "es, ca, gl, eu or en");
  EXPECT_EQ(PictureSubfolder(Language::kSpanish), "");
  for (Language language : kLanguages) {
    EXPECT_EQ(LanguageNamed(LanguageCode(language)), language);
    // Spanish has the code "es" but no subfolder, so the rule of code plus slash holds only for
    // the others.
    if (language != Language::kSpanish) {
      EXPECT_EQ(PictureSubfolder(language), std::string(LanguageCode(language)) + "/");
    }
  }
}

// Each line has a text in every language, no two lines of a language
// alike, and no language but Spanish saying a Spanish text.
TEST(Languages, EveryLineIsWrittenInEveryLanguage) {
  for (Language language : kLanguages) {
    // Begun anew for each language: two languages may share a text, two lines of one language may
    // not.
    std::set<std::string_view> texts;
    for (const VoiceLine& line : kVoiceLines) {
      const std::string_view text = line.In(language);
      EXPECT_FALSE(text.empty()) << line.id << " in " << LanguageCode(language);
      EXPECT_TRUE(texts.insert(text).second) << text;
      // The lookup goes by the Spanish text, so it can find the right line only while the Spanish
      // texts differ from each other, which the insertion above checks.
      EXPECT_EQ(LineTextIn(line.spanish, language), text);
      if (language == Language::kSpanish) continue;
      EXPECT_NE(text, line.spanish) << line.id << " in " << LanguageCode(language);
      EXPECT_FALSE(text.starts_with("¿") || text.starts_with("¡")) << text;
    }
    // A text that is no voice line comes back unchanged in Spanish and as nothing in the other
    // languages, never as Spanish passed off as a translation.
    EXPECT_EQ(LineTextIn("¡Hola!", language), language == Language::kSpanish
                                                  ? std::optional<std::string_view>("¡Hola!")
                                                  : std::nullopt);
  }
  // The part lines as a child hears them named, with the article.
  EXPECT_EQ(VoiceLineById("cabeza")->In(Language::kCatalan), "El cap!");
  EXPECT_EQ(VoiceLineById("manos")->In(Language::kCatalan), "Les mans!");
  EXPECT_EQ(VoiceLineById("pies")->In(Language::kGalician), "Os pés!");
  // Basque carries its article in the ending -ak, so one word is the whole line.
  EXPECT_EQ(VoiceLineById("pies")->In(Language::kBasque), "Oinak!");
  EXPECT_EQ(VoiceLineById("cabeza")->In(Language::kEnglish), "The head!");
}

}  // namespace
}  // namespace host
