// The languages the game is played in, and how a host chooses one: Spanish
// unless the adult chose another (an option, a settings line, the page's
// address or its adult page) or the computer's language is one of ours.
// Spanish is the game's own: its pictures lie in the picture folder itself
// and its lines are the game's text; every other language has a folder of
// pictures named by its code ("ca/partes.pcx") and the lines of
// host/common/voice_lines.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

enum class Language : uint8_t { kSpanish, kCatalan, kGalician, kBasque, kEnglish };

inline constexpr std::array<Language, 5> kLanguages = {Language::kSpanish, Language::kCatalan,
                                                       Language::kGalician, Language::kBasque,
                                                       Language::kEnglish};

// "es", "ca", "gl", "eu", "en".
std::string_view LanguageCode(Language language);

// "Spanish", "Catalan", "Galician", "Basque", "English".
std::string_view LanguageName(Language language);

// The codes as a sentence lists them: "es, ca, gl, eu or en".
std::string LanguageCodesListed();

// The language a tag or a locale names ("ca", "CA", "ca-ES", "ca_ES.UTF-8",
// "ca_ES@valencia", "en-GB"): its first part, in any case; none when that
// is not one of ours ("fr_FR", "C", "POSIX", "").
std::optional<Language> LanguageNamed(std::string_view tag_or_locale);

// The computer's language as a program finds it in its environment, each
// variable's value passed in (null when unset): the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty is the locale; LANGUAGE, a
// list like "eu:es", comes before it unless the locale is "C" or "POSIX"
// (as gettext reads it), and its first entry that is one of ours wins. A
// locale of another language, or none, gives Spanish.
Language LanguageOfEnvironment(const char* language, const char* lc_all, const char* lc_messages,
                               const char* lang);

// The folder, beside the Spanish pictures, of the language's own pictures
// with words: "ca/"; "" for Spanish.
std::string PictureSubfolder(Language language);

}  // namespace host
