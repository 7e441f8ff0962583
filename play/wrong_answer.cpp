#include "play/wrong_answer.h"

#include "display/drawing.h"
#include "display/picture.h"
#include "sound/clock_wait.h"
#include "sound/jingles.h"

void ShowWrongAnswer() {
  pictureResult = ShowPicture("mal.pcx", 140, 360);
  PlayWrongBuzz();
  WaitHundredths(200);
  SetSolidFill(9);
  // From column 137: the first column of "mal.pcx" (136) is not repainted.
  FillBar(137, 360, 250, 475);
}
