// The desktop's voice through libspeechd: one thread connects to
// speech-dispatcher (starting it if need be, desktop_voice_spawn.h) and
// sends the game's requests as they come, always only the latest.
#include <libspeechd.h>
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "host/sdl/desktop_voice.h"
#include "host/sdl/desktop_voice_spawn.h"
#include "host/sdl/ssip_voices.h"

namespace host::sdl {

struct DesktopVoice::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<std::string> request;  // the latest line not yet sent; "" stops
  bool closing = false;
  std::atomic<bool> absent{false};   // the thread found no voice
  std::atomic<bool> resting{false};  // the connection was let go at rest
  bool prepare = false;              // make it again
  bool finished = false;             // the thread is done with the connection
  Language language = Language::kSpanish;
};

namespace {

// A little slower than the voices' usual pace: the listeners are three to
// six years old.
constexpr int kRate = -20;

// Asks for the output module's voices and reads the answer itself
// (ssip_voices.h).
bool HasVoiceFor(SPDConnection* connection, Language language) {
  char* reply = nullptr;
  const bool listed =
      spd_execute_command_with_reply(connection, "LIST SYNTHESIS_VOICES", &reply) == 0 &&
      reply != nullptr && ListsVoiceFor(reply, LanguageCode(language));
  std::free(reply);
  return listed;
}

// The library's reason, on one line.
std::string OneLine(const char* text) {
  std::string line = text != nullptr ? text : "";
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Opens a connection to speech-dispatcher at its usual unix socket; where
// none answers, starts the server itself (desktop_voice_spawn.h: its sound
// streams cheap at rest) and sets `ours`. With another address asked for
// (SPEECHD_ADDRESS) libspeechd starts it as it would.
SPDConnection* Open(bool& ours, std::string& reason) {
  ours = false;
  char* error = nullptr;
  SPDConnectionAddress* address = spd_get_default_address(&error);
  std::free(error);
  error = nullptr;
  SPDConnection* connection = nullptr;
  if (address != nullptr && address->method == SPD_METHOD_UNIX_SOCKET &&
      address->unix_socket_name != nullptr) {
    const std::string socket = address->unix_socket_name;
    connection = spd_open2("cuerpo", "game", nullptr, SPD_MODE_SINGLE, address, 0, &error);
    if (connection == nullptr && StartSpeechServer(socket)) {
      std::free(error);
      error = nullptr;
      connection = spd_open2("cuerpo", "game", nullptr, SPD_MODE_SINGLE, address, 0, &error);
      ours = connection != nullptr;
    }
  } else {
    connection = spd_open2("cuerpo", "game", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  }
  if (address != nullptr) SPDConnectionAddress__free(address);
  reason = OneLine(error);
  std::free(error);
  return connection;
}

// A connection set to the language, or none (said on standard error once).
// Made again after a rest, the voices are known to be there already.
SPDConnection* Connect(Language language, bool& ours, bool again = false) {
  std::string reason;
  SPDConnection* connection = Open(ours, reason);
  if (connection == nullptr) {
    std::fprintf(stderr, "cuerpo: playing without speech: speech-dispatcher did not answer%s%s\n",
                 reason.empty() ? "" : ": ", reason.c_str());
    return nullptr;
  }
  const std::string code(LanguageCode(language));
  if (spd_set_language(connection, code.c_str()) != 0 ||
      (!again && !HasVoiceFor(connection, language))) {
    std::fprintf(stderr, "cuerpo: playing without speech: speech-dispatcher has no %s voice\n",
                 std::string(LanguageName(language)).c_str());
    spd_close(connection);
    return nullptr;
  }
  spd_set_voice_rate(connection, kRate);
  return connection;
}

void Serve(const std::shared_ptr<DesktopVoice::Shared>& shared) {
  // The leaving signals belong to the game thread, whose waiting calls
  // they cut short.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  // A server this voice started is kept as long as the game runs: its
  // streams cost little at rest, and every line then starts at once.
  // Another's is let go at rest, as its streams may cost more.
  bool ours = false;
  SPDConnection* connection = Connect(shared->language, ours);
  std::unique_lock lock(shared->mutex);
  while (connection != nullptr || shared->resting.load()) {
    const bool asked = shared->changed.wait_for(lock, DesktopVoice::kRestAfter, [&] {
      return shared->request.has_value() || shared->closing || shared->prepare;
    });
    if (shared->closing) break;
    if (!asked) {
      if (connection == nullptr || ours) continue;
      // Quiet for a while: the connection goes until a line may come.
      lock.unlock();
      spd_close(connection);
      connection = nullptr;
      lock.lock();
      shared->resting.store(true);
      continue;
    }
    shared->prepare = false;
    if (connection == nullptr) {
      lock.unlock();
      connection = Connect(shared->language, ours, /*again=*/true);
      lock.lock();
      shared->resting.store(false);
      if (connection == nullptr) break;  // the service is gone: said by Connect
    }
    if (!shared->request) continue;
    const std::string line = std::move(*shared->request);
    shared->request.reset();
    lock.unlock();
    spd_cancel(connection);
    if (!line.empty()) spd_say(connection, SPD_TEXT, line.c_str());
    lock.lock();
  }
  // The line waiting, if any, is left for the next source to take.
  if (connection == nullptr && !shared->closing) {
    shared->absent.store(true, std::memory_order_release);
  }
  lock.unlock();
  if (connection != nullptr) {
    spd_cancel(connection);
    spd_close(connection);
  }
  lock.lock();
  shared->finished = true;
  shared->changed.notify_all();
}

}  // namespace

DesktopVoice::DesktopVoice(Language language) : shared_(std::make_shared<Shared>()) {
  shared_->language = language;
}

DesktopVoice::~DesktopVoice() { Close(); }

void DesktopVoice::OpenOnce() {
  if (opened_) return;
  opened_ = true;
  // The thread keeps the state alive: it may outlive this object while a
  // connection is still being made at the program's end.
  std::thread(Serve, shared_).detach();
}

void DesktopVoice::Say(std::string_view utf8) {
  std::lock_guard lock(shared_->mutex);
  shared_->request = std::string(utf8);
  shared_->changed.notify_all();
}

void DesktopVoice::Stop() { Say(""); }

void DesktopVoice::Prepare() {
  if (!opened_ || !shared_->resting.load()) return;
  std::lock_guard lock(shared_->mutex);
  shared_->prepare = true;
  shared_->changed.notify_all();
}

bool DesktopVoice::Absent() const { return shared_->absent.load(std::memory_order_acquire); }

std::optional<std::string> DesktopVoice::TakeUnsaid() {
  std::lock_guard lock(shared_->mutex);
  if (!Absent() || !shared_->request || shared_->request->empty()) return std::nullopt;
  std::optional<std::string> line = std::move(shared_->request);
  shared_->request.reset();
  return line;
}

void DesktopVoice::Close() {
  if (!opened_ || closed_) return;
  closed_ = true;
  std::unique_lock lock(shared_->mutex);
  shared_->closing = true;
  shared_->changed.notify_all();
  shared_->changed.wait_for(lock, kCloseWait, [&] { return shared_->finished; });
}

}  // namespace host::sdl
