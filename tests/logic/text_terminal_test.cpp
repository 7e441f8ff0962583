/*
 * Checks the code page 437 conversions in both directions and the exact bytes a text terminal
 * emits, as ANSI sequences or as plain text. Output gathers those bytes through a callback that
 * points back to it, so it must outlive its terminal.
 */
#include "host/pc/text_terminal.h"

#include <gtest/gtest.h>

#include "host/pc/cp437.h"

namespace {

TEST(Cp437, ConvertsBothWaysAndDropsWhatItCannotHold) {
  EXPECT_EQ(host::Cp437ToUtf8("rat\xA2n \xAD\xA8\xA4"), "ratón ¡¿ñ");
  // Code page 437 has no euro sign, so only the space before it and the ü, 0x81, remain.
  EXPECT_EQ(host::Utf8ToCp437("ratón ¡hola! €ü"), "rat\xA2n \xADhola! \x81");
  EXPECT_EQ(host::Utf8ToCp437("a\xFF\xC3"), "a");  // malformed bytes dropped
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(host::Utf8ToCp437(host::Cp437ToUtf8(one)), one) << c;
  }
}

struct Output {
  std::string bytes;
  host::TextTerminal terminal(bool is_terminal) {
    return host::TextTerminal([this](std::string_view b) { bytes.append(b); }, is_terminal);
  }
};

TEST(TextTerminal, OnATerminalWritesAnsiColoursAndCursorMoves) {
  Output out;
  host::TextTerminal t = out.terminal(true);
  t.SetColour(14);
  t.Clear();
  t.SetCursor(2, 12);
  t.Write("rat\xA2n");
  t.SetColour(7);
  t.Restore();
  // SetCursor takes the column first, but the sequence puts the row first: (2, 12) becomes 12;2.
  EXPECT_EQ(out.bytes, "\x1b[93m\x1b[2J\x1b[H\x1b[12;2Hratón\x1b[37m\x1b[0m");
}

TEST(TextTerminal, ElsewhereWritesPlainTextWithALineForEachLaterRow) {
  Output out;
  host::TextTerminal t = out.terminal(false);
  t.SetColour(14);
  t.Clear();
  t.SetCursor(2, 12);
  t.Write("uno");
  t.SetCursor(25, 12);  // the same row: no new line
  t.Write(" dos");
  t.SetCursor(25, 14);
  t.Write("tres");
  t.Restore();
  // Going from row 12 to 14 gives one line break, not two.
  EXPECT_EQ(out.bytes, "uno dos\ntres");
}

}  // namespace
