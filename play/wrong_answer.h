// The wrong-answer feedback: "mal.pcx", the buzz, two seconds, then a light
// blue bar paints it over. The pointer stays as it is. Once the question's
// picture is whole again the game's question is said again: a child who
// did not catch it hears it, and never hears "wrong".
#pragma once

#include <string_view>

void ShowWrongAnswer(std::string_view question);
