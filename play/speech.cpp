/*
 * Hands lines to the host's speech and picks the Spanish phrase for a part.
 */
#include "play/speech.h"

#include "host/machine.h"

void Say(std::string_view line) { host::machine().Speak(line); }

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
    case BodyPart::Arms:
      // Arms leaves the switch for the final return, which also serves any value outside the enum.
      break;
  }
  return "¡Los brazos!";
}
