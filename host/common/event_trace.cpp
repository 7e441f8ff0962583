#include "host/common/event_trace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {

void EventTrace::OpenFromEnvironment() {
  const char* path = std::getenv(kVariable);
  if (path == nullptr || *path == '\0') return;
  if (!Open(path)) {
    std::fprintf(stderr, "cuerpo: no trace: %s: %s\n", path, std::strerror(errno));
  }
}

bool EventTrace::Open(const char* path) {
  Close();
  file_ = std::fopen(path, "w");
  if (file_ == nullptr) return false;
  // Each line reaches the file as it is written, so that a run that hangs
  // or is killed leaves its trace up to that moment. One write of a few
  // dozen bytes per line costs microseconds, at most a few hundred a second.
  std::setvbuf(file_, nullptr, _IOLBF, 1 << 12);
  return true;
}

void EventTrace::Close() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
}

long long EventTrace::Nanoseconds(Clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

void EventTrace::Line(Clock::time_point at, std::string_view what) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "%lld %.*s\n", Nanoseconds(at), static_cast<int>(what.size()), what.data());
}

}  // namespace host
