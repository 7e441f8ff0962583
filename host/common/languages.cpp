/*
 * Turns Language values into codes, names and picture folders, and tags or environment settings
 * back into a Language. The listing, the tag lookup and the picture folder all take their codes
 * from LanguageCode, so they cannot disagree. LanguageOfEnvironment chooses which strings to try
 * and leaves each match to LanguageNamed, falling back to Spanish.
 */
#include "host/common/languages.h"

namespace host {

std::string_view LanguageCode(Language language) {
  switch (language) {
    case Language::kSpanish:
      return "es";
    case Language::kCatalan:
      return "ca";
    case Language::kGalician:
      return "gl";
    case Language::kBasque:
      return "eu";
    case Language::kEnglish:
      return "en";
  }
  return "es";
}

std::string_view LanguageName(Language language) {
  switch (language) {
    case Language::kSpanish:
      return "Spanish";
    case Language::kCatalan:
      return "Catalan";
    case Language::kGalician:
      return "Galician";
    case Language::kBasque:
      return "Basque";
    case Language::kEnglish:
      return "English";
  }
  return "Spanish";
}

std::string LanguageCodesListed() {
  std::string listed;
  for (size_t at = 0; at < kLanguages.size(); ++at) {
    // With five languages, positions 1 to 3 get a comma before them and position 4 gets " or ".
    if (at > 0) listed += at + 1 == kLanguages.size() ? " or " : ", ";
    listed += LanguageCode(kLanguages[at]);
  }
  return listed;
}

std::optional<Language> LanguageNamed(std::string_view tag_or_locale) {
  // Without a separator `end` is npos, and substr then takes the whole string.
  const size_t end = tag_or_locale.find_first_of("-_.@");
  const std::string_view first = tag_or_locale.substr(0, end);
  if (first.size() != 2) return std::nullopt;
  std::string lower;
  for (char c : first) lower += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  for (Language language : kLanguages) {
    if (LanguageCode(language) == lower) return language;
  }
  return std::nullopt;
}

namespace {

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

Language LanguageOfEnvironment(const char* language, const char* lc_all, const char* lc_messages,
                               const char* lang) {
  const char* locale = Set(lc_all)        ? lc_all
                       : Set(lc_messages) ? lc_messages
                       : Set(lang)        ? lang
                                          : nullptr;
  // With no locale set, "C" stands in: LANGUAGE is then ignored, and the one-letter name matches
  // nothing below, giving Spanish.
  const std::string_view locale_name = locale != nullptr ? locale : "C";
  if (Set(language) && locale_name != "C" && locale_name != "POSIX") {
    std::string_view list = language;
    while (!list.empty()) {
      // "fr:eu:es" fails on "fr", goes on with "eu:es" and returns Basque; an empty entry is
      // passed over, its length not being 2.
      const size_t colon = list.find(':');
      if (const auto named = LanguageNamed(list.substr(0, colon))) return *named;
      list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
  }
  return LanguageNamed(locale_name).value_or(Language::kSpanish);
}

std::string PictureSubfolder(Language language) {
  if (language == Language::kSpanish) return "";
  return std::string(LanguageCode(language)) + "/";
}

}  // namespace host
