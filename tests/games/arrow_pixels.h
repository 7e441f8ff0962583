// Checking an arrow of the point-to-the-part game in screen memory.
#pragma once

#include <string>
#include <vector>

#include "host/script/script_machine.h"

// What is wrong with the arrow whose tip is at (x, y): its straight edges
// and tip must be dark grey (8), its inside light green (10), and nothing
// just right of its slanted edges may be either. Pixels on or next to the
// slanted edges are left alone: which of them the line touches is the line
// drawing's business. Empty when the arrow is as it should be.
std::vector<std::string> ArrowFaults(const host::ScriptMachine& m, int x, int y);
