// The colour text screen before and after graphics, and the program's end.
#pragma once

#include <string_view>

void SetTextColor(int colour);
// Blank the screen; cursor to column 1, row 1.
void ClearTextScreen();
// Column and row are 1-based.
void SetCursor(int column, int row);
// Writes code page 437 text at the cursor; no line end.
void WriteText(std::string_view cp437);
// 80x25 colour text again, with the colours found at start.
void RestoreTextMode();
[[noreturn]] void EndProgram(int code);
