/*
 * Turns text-screen operations into bytes for the sink, as escape codes on a terminal and as plain
 * lines elsewhere. The row and whether it has text are remembered so that plain output breaks
 * lines only after something was written.
 */
#include "host/pc/text_terminal.h"

#include <string>

#include "host/pc/cp437.h"

namespace host {

TextTerminal::TextTerminal(Sink sink, bool is_terminal)
    : sink_(std::move(sink)), is_terminal_(is_terminal) {}

int TextTerminal::AnsiColour(int pc_colour) {
  // PC colour order is black, blue, green, cyan, red, magenta, brown, grey;
  // ANSI's is black, red, green, yellow, blue, magenta, cyan, white.
  static constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int c = pc_colour & 15;
  // For 12, the low bits 4 map to 1 and the bright base 90 gives 91.
  return (c < 8 ? 30 : 90) + kPcToAnsi[c & 7];
}

void TextTerminal::SetColour(int pc_colour) {
  if (!is_terminal_) return;
  colour_changed_ = true;
  sink_("\x1b[" + std::to_string(AnsiColour(pc_colour)) + "m");
}

void TextTerminal::Clear() {
  if (is_terminal_) {
    sink_("\x1b[2J\x1b[H");
  } else if (row_has_text_) {
    sink_("\n");
  }
  row_ = 1;
  row_has_text_ = false;
}

void TextTerminal::SetCursor(int column, int row) {
  if (is_terminal_) {
    sink_("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
  } else if (row > row_ && row_has_text_) {
    // One line break stands for a downward move of any distance; moves up or along the row write
    // nothing.
    sink_("\n");
    row_has_text_ = false;
  }
  row_ = row;
}

void TextTerminal::Write(std::string_view cp437) {
  if (cp437.empty()) return;
  sink_(Cp437ToUtf8(cp437));
  row_has_text_ = true;
}

void TextTerminal::Restore() {
  if (is_terminal_ && colour_changed_) sink_("\x1b[0m");
  // A second Restore therefore sends nothing until a colour is set again.
  colour_changed_ = false;
}

}  // namespace host
