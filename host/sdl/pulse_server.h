// A connection to the sound server (PulseAudio, or PipeWire through
// pipewire-pulse), run by libpulse's threaded main loop on a thread of its
// own. The game thread never waits for the server: connecting begins on
// the loop's thread, and the game thread only wakes the loop (a write to an
// eventfd, which returns at once whatever the server does) to say that
// something changed.
//
// A server that refuses the first connection (there is none) is said to be
// missing and not tried again, so that the speaker can play through SDL
// instead. One that answered and was lost later (killed, restarted) is
// connected to again about once a second, for as long as the game runs.
#pragma once

#include <pulse/context.h>
#include <pulse/thread-mainloop.h>

#include <atomic>
#include <chrono>

namespace host::sdl {

class PulseServer {
 public:
  // What the connection tells its user; called on the loop's thread with
  // the loop's lock held, or by Stop after the loop has ended.
  class User {
   public:
    virtual ~User() = default;
    // The server answered (again): `context` is ready for streams.
    virtual void Connected(pa_context* context) = 0;
    // The context is going: let go of everything made with it.
    virtual void Disconnected() = 0;
    // The game thread called Wake.
    virtual void Woken() = 0;
    // The user's RetrySoon came due while the server is connected.
    virtual void Retry() = 0;
  };

  enum class State { kConnecting, kReady, kMissing, kLost };

  static constexpr std::chrono::milliseconds kRetryEvery{1000};

  PulseServer() = default;
  ~PulseServer() { Stop(); }
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;

  // Starts the loop's thread, which then connects; false (and kMissing)
  // when libpulse cannot even make its loop.
  bool Start(User& user);
  // Ends the loop's thread and the connection; the user is told
  // Disconnected first.
  void Stop();
  // Any thread: the user is told Woken soon on the loop's thread.
  void Wake();
  // The loop's thread: the user is told Retry in about kRetryEvery.
  void RetrySoon();

  State CurrentState() const { return state_.load(std::memory_order_acquire); }
  // The loop's events, for the user's own timers (the loop's thread).
  pa_mainloop_api* Api() const { return api_; }

 private:
  static void OnContextState(pa_context* context, void* self);
  static void OnConnectNow(pa_mainloop_api* api, pa_defer_event* event, void* self);
  static void OnWake(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t,
                     void* self);
  static void OnTimer(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t,
                      void* self);
  void Connect();
  void ContextEnded();
  void FreeContext();
  void ArmTimer();

  User* user_ = nullptr;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_mainloop_api* api_ = nullptr;
  pa_context* context_ = nullptr;
  int wake_fd_ = -1;
  int timer_fd_ = -1;
  bool answered_once_ = false;  // the loop's thread
  std::atomic<State> state_{State::kConnecting};
};

}  // namespace host::sdl
