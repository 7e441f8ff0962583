// The wrong-answer feedback: "mal.pcx", the buzz, two seconds, then a light
// blue bar paints it over. The pointer stays as it is.
#pragma once

void ShowWrongAnswer();
