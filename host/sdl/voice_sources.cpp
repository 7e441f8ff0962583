/*
 * Chooses, line by line, between recorded clips, the device voice and the game's own clips. Load
 * fills the two clip sets; Say tries the sources in order and notes in last_ which one it used, so
 * that the next Say or Stop silences the right one. Tend catches the case where the device voice
 * turns out absent after it was given a line.
 */
#include "host/sdl/voice_sources.h"

#include <unistd.h>

#include <cstdio>

namespace host::sdl {

// Leaves `found` untouched when no path gives a usable pack.
std::optional<VoiceSources::Clips> VoiceSources::FirstPack(const std::vector<std::string>& paths,
                                                           std::string& found) const {
  for (const std::string& path : paths) {
    if (access(path.c_str(), F_OK) != 0) continue;
    VoicePackRead read = ReadVoicePackFile(path);
    if (!read.pack) {
      std::fprintf(stderr, "cuerpo: the voice pack %s is not used: %s\n", path.c_str(),
                   read.refusal.c_str());
      continue;
    }
    if (read.pack->language != LanguageCode(language_)) {
      std::fprintf(stderr, "cuerpo: the voice pack %s is not used: it speaks %s, the game %s\n",
                   path.c_str(), read.pack->language.c_str(),
                   std::string(LanguageCode(language_)).c_str());
      continue;
    }
    Clips clips;
    for (size_t line = 0; line < clips.size(); ++line) {
      // Each clip gets shared ownership of its own, as PlayClip takes it, and outlives the pack
      // read here.
      clips[line] = std::make_shared<const VoiceClip>(std::move(read.pack->clips[line]));
    }
    found = path;
    return clips;
  }
  return std::nullopt;
}

void VoiceSources::Load(const std::vector<std::string>& recorded_paths,
                        const std::vector<std::string>& own_paths) {
  recorded_ = FirstPack(recorded_paths, recorded_path_);
  own_ = FirstPack(own_paths, own_path_);
}

bool VoiceSources::PlayFrom(const std::optional<Clips>& clips, std::string_view utf8) {
  if (!clips) return false;
  const auto line = VoiceLineSaid(utf8);
  if (!line) return false;
  for (size_t n = 0; n < kVoiceLines.size(); ++n) {
    // Clips are stored in the order of kVoiceLines, so the position of the id there is also the
    // clip's index.
    if (kVoiceLines[n].id != line->id) continue;
    // Stopped first, so that the device voice does not go on under the clip.
    if (last_ == Source::kDevice) device_voice_.Stop();
    speaker_.PlayClip(kVoiceLines[n].id, (*clips)[n]);
    last_ = Source::kClip;
    return true;
  }
  return false;
}

const VoiceClip* VoiceSources::ClipOf(const std::optional<Clips>& clips, std::string_view utf8) {
  const auto line = VoiceLineSaid(utf8);
  if (!clips || !line) return nullptr;
  for (size_t n = 0; n < kVoiceLines.size(); ++n) {
    if (kVoiceLines[n].id == line->id) return (*clips)[n].get();
  }
  return nullptr;
}

std::optional<int64_t> VoiceSources::LineMicroseconds(std::string_view utf8) const {
  const VoiceClip* clip = ClipOf(recorded_, utf8);
  // The same order as in Say: the own pack counts only once the device voice is absent.
  if (!clip && device_voice_.Absent()) clip = ClipOf(own_, utf8);
  if (!clip || clip->rate <= 0) return std::nullopt;
  // Multiplied before dividing, to keep the fraction of a second: 12000 samples at 16000 Hz give
  // 750000.
  return static_cast<int64_t>(clip->samples.size()) * 1000000 / clip->rate;
}

void VoiceSources::Say(std::string_view utf8) {
  if (PlayFrom(recorded_, utf8)) return;
  if (!device_voice_.Absent()) {
    if (last_ == Source::kClip) speaker_.PlayClip({}, nullptr);
    device_voice_.Say(utf8);
    last_ = Source::kDevice;
    return;
  }
  if (PlayFrom(own_, utf8)) return;
  // Nothing can say this line, so whatever the previous one left sounding is ended too.
  Stop();
}

void VoiceSources::Stop() {
  // Speech-dispatcher is told to stop first: a line of its that turns out
  // unsaid is then no longer there to be taken by Tend.
  if (last_ == Source::kDevice) device_voice_.Stop();
  if (last_ == Source::kClip) speaker_.PlayClip({}, nullptr);
  last_ = Source::kNone;
}

void VoiceSources::Tend() {
  // The change to absent is handled once; after that Say itself goes to the own pack.
  if (absent_seen_ || !device_voice_.Absent()) return;
  absent_seen_ = true;
  const std::optional<std::string> unsaid = device_voice_.TakeUnsaid();
  // If a clip or a Stop came since, last_ is no longer kDevice and the unsaid line is dropped as
  // out of date.
  if (unsaid && last_ == Source::kDevice) PlayFrom(own_, *unsaid);
}

}  // namespace host::sdl
