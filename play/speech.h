// What the child hears said: each game's question and, after a right
// answer, the part with its article, in Spanish. Speech goes beside the
// game and never holds it up: the host starts a line and returns at once,
// stops it when a tone starts, and may stay silent. No pause, picture or
// tone of the game depends on it.
#pragma once

#include <string_view>

#include "play/body_part.h"

// Starts saying `line` in place of whatever is being said.
void Say(std::string_view line);

// Says `line` that a tune follows `hundredths` later: heard whole, or,
// where the voice knows it would not end by then, not started.
void SayBeforeTune(std::string_view line, int hundredths);

// Stops whatever is being said: a new question's picture is up.
void StopSaying();

// The part with its article, as said after a right answer: "¡La cabeza!".
std::string_view PartNameSaid(BodyPart part);

// Says a right answer's part, followed by `pause` hundredths of quiet; when
// the answer ends its game (`ends_game`) and the tunes are on, the reward's
// tune comes right after the pause, and the line must end before it.
void SayPartName(BodyPart part, int pause, bool ends_game);
