#include "play/wrong_answer.h"

#include "display/drawing.h"
#include "display/picture.h"
#include "play/feedback_places.h"
#include "play/speech.h"
#include "sound/clock_wait.h"
#include "sound/jingles.h"

void ShowWrongAnswer(std::string_view question) {
  pictureResult = ShowPicture("mal.pcx", kMalPlace.x, kMalPlace.y);
  PlayWrongBuzz();
  WaitHundredths(200);
  SetSolidFill(kFeedbackBackground);
  // From column 137: the first column of "mal.pcx" (136) is not repainted.
  FillBar(kMalBar.x1, kMalBar.y1, kMalBar.x2, kMalBar.y2);
  Say(question);
}
