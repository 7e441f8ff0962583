/*
 * Converts between code page 437 and Unicode through one table for the upper half, while values
 * below 0x80 pass unchanged both ways. Bytes index the table and characters are searched for in
 * it, so both directions follow the same data. The string functions wrap UTF-8 encoding or
 * decoding around that, one character at a time.
 */
#include "host/pc/cp437.h"

#include <array>

namespace host {

namespace {

// The upper half, 0x80..0xFF.
constexpr std::array<char32_t, 128> kUpper = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',      U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
    U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',      U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
    U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',      U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
    U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',      U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
    U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Picks the shortest UTF-8 form by range: U+00F1 becomes C3 B1, while U+2500 needs three bytes, E2
// 94 80.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char c) {
  if (c < 0x80) return c;
  return kUpper[c - 0x80];
}

int UnicodeToCp437(char32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  // The table is ordered by byte, not by code point, hence the linear search. U+00F1 sits at index
  // 36, giving 0xA4.
  for (size_t i = 0; i < kUpper.size(); ++i) {
    if (kUpper[i] == u) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  // The unsigned loop variable matters: a signed char of 0x80 or above would turn negative before
  // the lookup.
  for (unsigned char c : cp437) AppendUtf8(out, Cp437ToUnicode(c));
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + length > utf8.size()) {
      ++i;  // malformed: skip the byte
      continue;
    }
    // The mask keeps the lead byte's payload bits. For C3 B1, 0xC3 & 0x1F is 3, and the loop makes
    // (3 << 6) | 0x31 = 0xF1.
    char32_t u = length == 1 ? lead : lead & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      u = (u << 6) | (next & 0x3F);
    }
    // A broken sequence gives up only its lead byte, so a good character starting right after it
    // is still decoded.
    i += ok ? length : 1;
    if (!ok) continue;
    int c = UnicodeToCp437(u);
    if (c >= 0) out += static_cast<char>(c);
  }
  return out;
}

}  // namespace host
