// Where each of the game's lines is heard from, in the order docs/voice.md
// gives: a recorded pack (the adult's own or a school's,
// host/common/voice_pack_search.h), then speech-dispatcher's voice, then
// the game's own voice, then silence, every one of them in the language
// being played: a pack of another language is not played. The packs' clips play through
// the speaker's own stream (host/sdl/speaker.h), so that a tone stops them
// at its first sample, just as it stops speech-dispatcher (the speech gate
// in front of this says stop). Nothing here waits: a pack is read once,
// before the first line.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/speech_gate.h"
#include "host/common/voice_lines.h"
#include "host/common/voice_pack.h"
#include "host/sdl/desktop_voice.h"
#include "host/sdl/speaker.h"

namespace host::sdl {

class VoiceSources final : public Voice {
 public:
  VoiceSources(Speaker& speaker, DesktopVoice& device_voice, Language language = Language::kSpanish)
      : speaker_(speaker), device_voice_(device_voice), language_(language) {}

  // Reads the first recorded pack of `recorded_paths` that is there and
  // whole, and the first of `own_paths`. A pack that is there but broken is
  // said on standard error in one line and the next path tried; a missing
  // one is the usual case and says nothing.
  void Load(const std::vector<std::string>& recorded_paths,
            const std::vector<std::string>& own_paths);

  void Say(std::string_view utf8) override;
  void Stop() override;
  // The clip's length where Say would play a clip; none where
  // speech-dispatcher would say it.
  std::optional<int64_t> LineMicroseconds(std::string_view utf8) const override;

  // The game thread, at every read: a line that speech-dispatcher was
  // asked for while it was connecting and that it turned out not to say is
  // said by the game's own voice.
  void Tend();

  // What Load found: the path of the pack played, or empty.
  const std::string& RecordedPath() const { return recorded_path_; }
  const std::string& OwnPath() const { return own_path_; }

 private:
  using Clips = std::array<std::shared_ptr<const VoiceClip>, kVoiceLines.size()>;
  enum class Source { kNone, kClip, kDevice };

  std::optional<Clips> FirstPack(const std::vector<std::string>& paths, std::string& found) const;
  // The line's clip from `clips`, when there are clips and it is a line.
  bool PlayFrom(const std::optional<Clips>& clips, std::string_view utf8);
  // The line's clip in `clips`, or null.
  static const VoiceClip* ClipOf(const std::optional<Clips>& clips, std::string_view utf8);

  Speaker& speaker_;
  DesktopVoice& device_voice_;
  Language language_;
  std::optional<Clips> recorded_, own_;
  std::string recorded_path_, own_path_;
  Source last_ = Source::kNone;
  bool absent_seen_ = false;
};

}  // namespace host::sdl
