#include "host/sdl/pulse_server.h"

#include <pthread.h>
#include <pulse/proplist.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>

namespace host::sdl {

namespace {

constexpr const char* kApplicationName = "Las partes del cuerpo";
constexpr const char* kApplicationId = "io.github.cuerpo.Cuerpo";

// Reads what woke an eventfd or a timerfd, so that it stops waking.
void Drain(int fd) {
  uint64_t count = 0;
  [[maybe_unused]] ssize_t got = read(fd, &count, sizeof count);
}

}  // namespace

bool PulseServer::Start(User& user) {
  user_ = &user;
  loop_ = pa_threaded_mainloop_new();
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (loop_ == nullptr || wake_fd_ < 0 || timer_fd_ < 0) {
    Stop();
    state_.store(State::kMissing, std::memory_order_release);
    return false;
  }
  pa_threaded_mainloop_set_name(loop_, "cuerpo-sound");
  api_ = pa_threaded_mainloop_get_api(loop_);
  // Before the loop runs, its events may be made without its lock.
  api_->io_new(api_, wake_fd_, PA_IO_EVENT_INPUT, &PulseServer::OnWake, this);
  api_->io_new(api_, timer_fd_, PA_IO_EVENT_INPUT, &PulseServer::OnTimer, this);
  api_->defer_new(api_, &PulseServer::OnConnectNow, this);
  // The loop's thread takes no signals: the game's leaving signals go to
  // the game thread, whose rests they cut short.
  sigset_t all, kept;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &kept);
  const int started = pa_threaded_mainloop_start(loop_);
  pthread_sigmask(SIG_SETMASK, &kept, nullptr);
  if (started < 0) {
    Stop();
    state_.store(State::kMissing, std::memory_order_release);
    return false;
  }
  return true;
}

void PulseServer::Stop() {
  if (loop_ != nullptr) {
    // The loop holds its lock only while it handles an event, never while
    // it waits for the server.
    pa_threaded_mainloop_lock(loop_);
    if (user_ != nullptr) user_->Disconnected();
    FreeContext();
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);  // and the events made on it
    loop_ = nullptr;
    api_ = nullptr;
  }
  if (wake_fd_ >= 0) close(wake_fd_);
  if (timer_fd_ >= 0) close(timer_fd_);
  wake_fd_ = timer_fd_ = -1;
}

void PulseServer::Wake() {
  if (wake_fd_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(wake_fd_, &one, sizeof one);
}

void PulseServer::RetrySoon() { ArmTimer(); }

void PulseServer::ArmTimer() {
  itimerspec due{};
  due.it_value.tv_sec = kRetryEvery.count() / 1000;
  due.it_value.tv_nsec = (kRetryEvery.count() % 1000) * 1000000;
  timerfd_settime(timer_fd_, 0, &due, nullptr);
}

void PulseServer::Connect() {
  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, kApplicationName);
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, kApplicationId);
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, kApplicationId);
  context_ = pa_context_new_with_proplist(api_, kApplicationName, properties);
  pa_proplist_free(properties);
  if (context_ == nullptr) return ContextEnded();
  pa_context_set_state_callback(context_, &PulseServer::OnContextState, this);
  // No server of our own is started: where none runs, SDL plays instead.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 &&
      state_.load(std::memory_order_relaxed) != State::kMissing &&
      state_.load(std::memory_order_relaxed) != State::kLost) {
    ContextEnded();
  }
}

void PulseServer::OnContextState(pa_context* context, void* self) {
  auto* server = static_cast<PulseServer*>(self);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      server->answered_once_ = true;
      server->state_.store(State::kReady, std::memory_order_release);
      server->user_->Connected(context);
      return;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      server->ContextEnded();
      return;
    default:
      return;
  }
}

void PulseServer::ContextEnded() {
  user_->Disconnected();
  if (!answered_once_) {
    state_.store(State::kMissing, std::memory_order_release);
    return;
  }
  // The context is let go at the next try, outside its own callback.
  state_.store(State::kLost, std::memory_order_release);
  ArmTimer();
}

void PulseServer::FreeContext() {
  if (context_ == nullptr) return;
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
}

void PulseServer::OnConnectNow(pa_mainloop_api* api, pa_defer_event* event, void* self) {
  api->defer_free(event);
  static_cast<PulseServer*>(self)->Connect();
}

void PulseServer::OnWake(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self) {
  Drain(fd);
  static_cast<PulseServer*>(self)->user_->Woken();
}

void PulseServer::OnTimer(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self) {
  Drain(fd);
  auto* server = static_cast<PulseServer*>(self);
  if (server->state_.load(std::memory_order_relaxed) == State::kLost) {
    server->FreeContext();
    server->Connect();
  } else if (server->context_ != nullptr) {
    server->user_->Retry();
  }
}

}  // namespace host::sdl
