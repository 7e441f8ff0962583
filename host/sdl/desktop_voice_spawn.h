// Starting speech-dispatcher for the desktop's voice, as libspeechd's own
// autospawn would ("speech-dispatcher --spawn", which honours a
// configuration that disables it, on the socket the client connects to),
// with one difference: its output modules' sound streams ask the sound
// server for a latency of kStreamLatencyMs (libpulse's PULSE_LATENCY_MSEC,
// honoured by PulseAudio and pipewire-pulse alike). Those streams stay open
// and playing silence as long as the server runs; at speech-dispatcher's
// own 10 ms they cost PulseAudio 0.77 % of a core while nobody speaks, at
// 200 ms 0.09 %, and a line still starts within 11 ms of being asked
// (scripts/bench.sh, "the voice at rest" and "the first word").
#pragma once

#include <string>
#include <vector>

namespace host::sdl {

inline constexpr int kStreamLatencyMs = 200;

// The server's environment: the game's own, with PULSE_LATENCY_MSEC added
// unless the user set one.
std::vector<std::string> SpeechServerEnvironment(const char* const* environment);

// The command line: SPEECHD_CMD when set (libspeechd's own override), else
// speech-dispatcher from PATH, then the options of a spawned server on the
// unix socket `socket_path`.
std::vector<std::string> SpeechServerCommand(const char* speechd_cmd,
                                             const std::string& socket_path);

// Runs that command with that environment and waits for it: it returns
// once the server listens (about half a second with espeak-ng, which lists
// its thirteen thousand voices to the server at start). False when it could
// not be run or said it did not start (autospawn disabled, already
// running). The server is given no signal blocked or ignored, none of the
// game's descriptors, and /dev/null for its standard ones.
bool StartSpeechServer(const std::string& socket_path);

}  // namespace host::sdl
