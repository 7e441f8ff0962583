// A tap on the doll: a press on the picture right of the palette, where
// the pointer cannot go and so no answer (host/common/pointer_policy.h).
// While the game asks, it says the current question again, as a child who
// touches the doll asks for it (SpeechGate::AskAgain: at most once until
// an answer). A press on the bars around the picture, or one made while
// the game shows a feedback or plays a tune, says nothing.
#pragma once

#include "host/common/pointer_policy.h"
#include "host/common/speech_gate.h"
#include "host/pc/mouse_driver.h"

namespace host {

// Whether a press that pointed at nothing lies on the doll: on the screen's
// picture, right of the palette's columns.
bool OnTheDoll(ScreenPoint p);

// Has every press that points at nothing reach the speech gate as a tap on
// the doll when it lies on it and the game asks.
void ListenForDollTaps(PointerPolicy& policy, const MouseDriver& driver, SpeechGate& speech);

}  // namespace host
