// Code page 437, the PC's character set: the game's texts and keys are in
// it; terminals and windows speak Unicode.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The Unicode character shown for a code page 437 byte. Bytes below 32 and
// 127 are the control characters themselves.
char32_t Cp437ToUnicode(unsigned char c);

// The code page 437 byte for a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t u);

std::string Cp437ToUtf8(std::string_view cp437);

// Decodes UTF-8 text into code page 437 bytes, dropping every character
// that code page 437 cannot hold (and any malformed byte).
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace host
