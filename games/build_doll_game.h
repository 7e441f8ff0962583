// The second game: from the silhouette, the child puts the six parts on the
// doll in any order. A part already on the doll is the only wrong answer.
#pragma once

#include <string_view>

// What the game says once the silhouette is shown.
inline constexpr std::string_view kBuildDollQuestion = "¡Vamos a armar el muñeco!";

// Returns after the sixth part, with the whole doll on the screen, or after
// Esc with quitRequested set and the partial doll left as it is.
void RunBuildDollGame();
