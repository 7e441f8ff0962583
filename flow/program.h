// The program's entry: start-up checks, the opening pictures, the three
// games with their rewards, and the return to text mode. Runs on the machine
// set with host::SetMachine and ends through EndProgram; never returns.
#pragma once

[[noreturn]] void RunProgram();
