// The PC's colour text screen, played on the terminal that started the game.
//
// On a terminal: ANSI colours and cursor moves, code page 437 text written as
// UTF-8. Anywhere else (a pipe, a log file): no escape codes at all, and a
// cursor move to a later row starts a new line, so that a message written
// on two rows reads as two lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

class TextTerminal {
 public:
  using Sink = std::function<void(std::string_view bytes)>;

  TextTerminal(Sink sink, bool is_terminal);

  void SetColour(int pc_colour);
  void Clear();
  void SetCursor(int column, int row);
  void Write(std::string_view cp437);
  // Back to the terminal's own colours, if this ever changed them. The
  // user's terminal is not wiped.
  void Restore();

  // The ANSI SGR code of a PC text colour (7 -> 37, 12 -> 91, 14 -> 93).
  static int AnsiColour(int pc_colour);

 private:
  Sink sink_;
  bool is_terminal_;
  bool colour_changed_ = false;
  int row_ = 1;
  bool row_has_text_ = false;
};

}  // namespace host
