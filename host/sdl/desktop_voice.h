// The desktop's voice: speech-dispatcher, which speaks with whatever voices
// the computer has (espeak-ng at least), in the language being played.
//
// Nothing here waits for it. Connecting may start the speech-dispatcher
// server and take a second or more, and every request is a round trip to
// it, so a thread of its own connects and sends; the game thread only puts
// down the latest request (a line, or a stop), which replaces one not yet
// sent. Without the service, or without a voice of the language, the game
// plays on silently after one line on standard error. A build without
// libspeechd (desktop_voice_none.cpp) is silent and says nothing.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/common/languages.h"
#include "host/common/speech_gate.h"

namespace host::sdl {

class DesktopVoice final : public Voice {
 public:
  // How long Close waits for the last stop to reach the server.
  static constexpr std::chrono::milliseconds kCloseWait{150};
  // A server the voice started itself (desktop_voice_spawn.h) is kept for
  // the whole game: its output modules' sound streams, open and playing
  // silence as long as it runs, ask for a long latency and cost little,
  // and a line after any rest starts within a few milliseconds. A server
  // found running, started by another program with its streams at 10 ms,
  // is let go after this long without a line, so that it ends after its
  // own quiet time (5 s unless configured) if nobody else uses it; the
  // next input or tone then starts one of the voice's own (about half a
  // second), and a line asked before it is ready waits for it.
  static constexpr std::chrono::milliseconds kRestAfter{20000};

  // A voice of `language` only: never another language's voice saying it.
  explicit DesktopVoice(Language language = Language::kSpanish);
  ~DesktopVoice() override;
  DesktopVoice(const DesktopVoice&) = delete;
  DesktopVoice& operator=(const DesktopVoice&) = delete;

  // Starts connecting the first time it is called; later calls do nothing.
  // Lines said before the connection is made wait for it (only the latest).
  void OpenOnce();

  void Say(std::string_view utf8) override;
  void Stop() override;
  // A line may come soon (a tone has started: an answer's, or a tune's
  // before a question): a connection let go at rest is made again now, so
  // that it is ready by then. Never waits.
  void Prepare();

  // Whether it turned out that speech-dispatcher cannot speak here (no
  // service, no Spanish voice, or a build without libspeechd): the next
  // source speaks instead.
  bool Absent() const;
  // Once Absent: the line asked while it was still connecting and never
  // said, if any (once).
  std::optional<std::string> TakeUnsaid();

  // Stops speech and lets the connection go, waiting at most kCloseWait
  // for the stop to be sent; a connection still being made is left to end
  // with the process.
  void Close();

  // What the game thread and the voice's thread share (the file that talks
  // to speech-dispatcher defines it).
  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  bool opened_ = false;
  bool closed_ = false;
};

}  // namespace host::sdl
