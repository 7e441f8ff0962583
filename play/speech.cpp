/*
 * Hands lines to the host's voice, and picks for a right answer between plain speech and speech
 * timed against a tune.
 */
#include "play/speech.h"

#include "host/machine.h"
#include "sound/sound_switch.h"

void Say(std::string_view line) { host::machine().Speak(line); }

void SayBeforeTune(std::string_view line, int hundredths) {
  host::machine().SpeakBeforeTune(line, hundredths);
}

void StopSaying() { host::machine().Speak(""); }

std::string_view PartNameSaid(BodyPart part) {
  switch (part) {
    case BodyPart::Legs:
      return "¡Las piernas!";
    case BodyPart::Hands:
      return "¡Las manos!";
    case BodyPart::Trunk:
      return "¡El tronco!";
    case BodyPart::Head:
      return "¡La cabeza!";
    case BodyPart::Feet:
      return "¡Los pies!";
    // Leaves by the final return, which also answers for a value outside the six.
    case BodyPart::Arms:
      break;
  }
  return "¡Los brazos!";
}

void SayPartName(BodyPart part, int pause, bool ends_game) {
  // At -1 no tune follows, so even a game's last answer goes through plain Say.
  if (ends_game && soundSwitch != -1) {
    SayBeforeTune(PartNameSaid(part), pause);
  } else {
    Say(PartNameSaid(part));
  }
}
