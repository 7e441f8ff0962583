// The desktop's voice in a build without libspeechd: silent, and quiet
// about it (the builder chose it; the game plays the same).
#include "host/sdl/desktop_voice.h"

namespace host::sdl {

struct DesktopVoice::Shared {};

DesktopVoice::DesktopVoice(Language) {}
DesktopVoice::~DesktopVoice() = default;
void DesktopVoice::OpenOnce() { opened_ = true; }
void DesktopVoice::Say(std::string_view) {}
void DesktopVoice::Stop() {}
void DesktopVoice::Prepare() {}
void DesktopVoice::Close() { closed_ = true; }
bool DesktopVoice::Absent() const { return true; }
std::optional<std::string> DesktopVoice::TakeUnsaid() { return std::nullopt; }

}  // namespace host::sdl
