// Broken files in place of all 43 pictures at once: each one shown where
// the game shows it, and whole runs played through to their exit code. The
// displayer may report its result and draw only inside the picture's own
// rectangle (or nowhere, for a file it refuses); the game has to go on
// exactly as it would with good pictures.
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "children.h"
#include "display/drawing.h"
#include "display/picture.h"
#include "picture_faults.h"
#include "robust_machine.h"

namespace fs = std::filesystem;

namespace {

using Failures = std::vector<std::string>;

// The user that runs the unreadable cases when this process is root.
constexpr uid_t kNobody = 65534;
constexpr uint32_t kRunStart = 10u * 360000u + 1234u;

// A folder of its own for one test (the process id keeps a plain and a
// sanitizer run apart), traversable by the user nobody, removed at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("cuerpo-robust-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Watches every picture the game shows from `folder`: its result must be
// the one the fault gives, and no pixel may change outside what MayDraw
// allows.
class PictureWatch {
 public:
  PictureWatch(RobustMachine& m, fs::path folder, std::function<int16_t(const std::string&)> want)
      : folder_(std::move(folder)), want_(std::move(want)) {
    m.ObserveDraws([this](const host::DrawRecord& r, const uint8_t* before, const uint8_t* after) {
      if (r.kind == host::DrawRecord::Kind::kPicture) Check(r, before, after);
    });
  }
  const Failures& failures() const { return failures_; }
  int shown() const { return shown_; }

 private:
  void Check(const host::DrawRecord& r, const uint8_t* before, const uint8_t* after) {
    ++shown_;
    if (r.result != want_(r.name)) {
      failures_.push_back(r.name + ": result " + std::to_string(r.result) + ", want " +
                          std::to_string(want_(r.name)));
    }
    const Rect allowed = MayDraw(folder_ / r.name, r.x1, r.y1, r.result);
    for (int i = 0; i < host::kScreenPixels; ++i) {
      if (before[i] == after[i]) continue;
      const int x = i % host::kScreenWidth, y = i / host::kScreenWidth;
      if (!allowed.Holds(x, y)) {
        failures_.push_back(r.name + " at " + std::to_string(r.x1) + "," + std::to_string(r.y1) +
                            ": pixel " + std::to_string(x) + "," + std::to_string(y) +
                            " changed outside what it may draw");
        return;
      }
    }
  }

  fs::path folder_;
  std::function<int16_t(const std::string&)> want_;
  Failures failures_;
  int shown_ = 0;
};

host::ScriptMachine::Options Pictures(const fs::path& folder, uint32_t start = kRunStart) {
  host::ScriptMachine::Options o;
  o.picture_dir = folder.string();
  o.start_hundredths = start;
  return o;
}

// One line per thing the machine was asked to do, with its virtual time:
// everything but the pictures' results, which are what the faults change.
std::vector<std::string> Transcript(const host::ScriptMachine& m) {
  std::vector<std::string> lines;
  for (const auto& e : m.Events()) {
    std::ostringstream line;
    line << e.time_us << " " << static_cast<int>(e.kind) << " " << e.value << " " << e.value2;
    if (e.kind == host::ScriptMachine::Event::Kind::kDraw) {
      line << " " << static_cast<int>(e.draw.kind) << " " << e.draw.name << " " << e.draw.x1 << ","
           << e.draw.y1 << " " << e.draw.x2 << "," << e.draw.y2 << " " << e.draw.colour << " "
           << e.draw.border;
    }
    lines.push_back(line.str());
  }
  return lines;
}

enum class Answers { kDigits, kClicks };

host::ScriptMachine::Action ChildFor(Answers answers) {
  return answers == Answers::kDigits ? RightByDigits() : RightByClicks();
}

// The same child's run with the good pictures: what every run below has to
// match, event for event.
const std::vector<std::string>& GoodRun(Answers answers) {
  static std::vector<std::string> runs[2];
  std::vector<std::string>& run = runs[static_cast<int>(answers)];
  if (run.empty()) {
    RobustMachine m(Pictures(CUERPO_BUILD_PICTURES));
    m.SetChild(ChildFor(answers));
    const RunEnd end = RunWholeProgram();
    EXPECT_EQ(end.how, RunEnd::How::kEnded);
    EXPECT_EQ(end.code, 0);
    run = Transcript(m);
  }
  return run;
}

// Shows each of the 43 pictures where the game does, over a screen of one
// colour, then plays a whole run: every result as the fault gives, nothing
// drawn where it may not be, and the run the same as with good pictures.
Failures CheckFolder(const fs::path& folder, const std::function<int16_t(const std::string&)>& want,
                     Answers answers, const std::vector<std::string>& good_run) {
  Failures failures;
  {
    RobustMachine m(Pictures(folder));
    StartGraphics();
    SelectDisplayType(7);
    SetDisplayMode(1);
    SetSolidFill(13);
    FillBar(0, 0, 639, 479);
    PictureWatch watch(m, folder, want);
    for (const GamePicture& p : AllGamePictures()) ShowPicture(p.name, p.x, p.y);
    failures = watch.failures();
    if (watch.shown() != 43) failures.push_back("not all 43 pictures were shown");
  }
  RobustMachine m(Pictures(folder));
  m.SetChild(ChildFor(answers));
  PictureWatch watch(m, folder, want);
  const RunEnd end = RunWholeProgram();
  failures.insert(failures.end(), watch.failures().begin(), watch.failures().end());
  if (end.how != RunEnd::How::kEnded) failures.push_back("the run did not end");
  if (end.code != 0) failures.push_back("exit code " + std::to_string(end.code) + ", want 0");
  const std::vector<std::string> run = Transcript(m);
  if (run != good_run) {
    size_t i = 0;
    while (i < run.size() && i < good_run.size() && run[i] == good_run[i]) ++i;
    failures.push_back("the run differs from the one with good pictures at event " +
                       std::to_string(i) + " of " + std::to_string(good_run.size()) + ": " +
                       (i < run.size() ? run[i] : "(ended)"));
  }
  return failures;
}

// The longest the checks of one folder may take. They take a fraction of
// a second; a picture that blocks the game would keep them for ever.
constexpr int kChecksDeadlineMs = 30000;

// Reads the child's report until it ends or the deadline passes.
bool ReadReport(int fd, std::string& out) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kChecksDeadlineMs);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return true;
    out.append(buffer, static_cast<size_t>(n));
  }
}

// Runs `checks` in a child process, so that a run that never returns is
// reported instead of holding the tests up: as this process's user when
// file permissions stop it already (`already`), else as the user nobody.
Failures AsAPlayer(bool already, const std::function<Failures()>& checks) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {"no pipe"};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_ends[0]);
    std::string out;
    // Changing the user makes the process undumpable, which would hand its
    // /proc/self files to root; the read-fails case needs them as its own.
    if (!already && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 ||
                     prctl(PR_SET_DUMPABLE, 1) != 0)) {
      out = std::string("could not become nobody: ") + std::strerror(errno) + "\n";
    } else {
      for (const std::string& f : checks()) out += f + "\n";
    }
    for (size_t at = 0; at < out.size();) {
      const ssize_t n = write(pipe_ends[1], out.data() + at, out.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(pipe_ends[1]);
  std::string out;
  const bool ended = ReadReport(pipe_ends[0], out);
  close(pipe_ends[0]);
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  Failures failures;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) failures.push_back(line);
  if (!ended) {
    failures.push_back("the pictures were still being shown after " +
                       std::to_string(kChecksDeadlineMs / 1000) + " s: the game blocked");
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    failures.push_back("the checks ended abnormally, status " + std::to_string(status));
  }
  return failures;
}

std::string Joined(const Failures& failures) {
  std::string all;
  for (size_t i = 0; i < failures.size() && i < 20; ++i) all += "\n  " + failures[i];
  if (failures.size() > 20) all += "\n  ... " + std::to_string(failures.size() - 20) + " more";
  return all;
}

class AllPicturesBroken : public ::testing::TestWithParam<PictureFaultCase> {};

TEST_P(AllPicturesBroken, EachShowsAsTheDisplayerAllowsAndTheRunGoesOnToItsEnd) {
  const PictureFaultCase& c = GetParam();
  std::string label = c.label;
  std::replace(label.begin(), label.end(), ' ', '-');
  const ScratchFolder scratch(label);
  const fs::path& folder = scratch.path();
  const PipeWriters writers =
      WriteFaultyPictures(folder, CUERPO_BUILD_PICTURES, [&](size_t) { return c.fault; });
  const std::vector<std::string>& good_run = GoodRun(Answers::kDigits);
  const bool permissions_stop_us = PermissionsStopReading(folder);
  const Failures failures =
      AsAPlayer(c.fault != PictureFault::kUnreadable || permissions_stop_us, [&] {
        return CheckFolder(
            folder, [&](const std::string&) { return c.result; }, Answers::kDigits, good_run);
      });
  EXPECT_TRUE(failures.empty()) << Joined(failures);
  if (c.fault == PictureFault::kUnreadable && !permissions_stop_us) {
    std::cout << "[ note ] as root, the unreadable pictures were tried as user nobody\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, AllPicturesBroken, ::testing::ValuesIn(AllPictureFaults()),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// Every fault in one folder, each name broken its own way, answered by
// clicks this time.
TEST(MixedBrokenPictures, EveryFaultAtOnceAnsweredByClicks) {
  const ScratchFolder scratch("mixed");
  const fs::path& folder = scratch.path();
  const std::vector<PictureFaultCase>& faults = AllPictureFaults();
  const std::vector<GamePicture>& pictures = AllGamePictures();
  auto fault_of = [&](size_t i) { return faults[(i * 5 + 3) % faults.size()].fault; };
  const PipeWriters writers = WriteFaultyPictures(folder, CUERPO_BUILD_PICTURES, fault_of);
  std::map<std::string, int16_t> want;
  for (size_t i = 0; i < pictures.size(); ++i) want[pictures[i].name] = CaseOf(fault_of(i)).result;
  const std::vector<std::string>& good_run = GoodRun(Answers::kClicks);
  const Failures failures = AsAPlayer(PermissionsStopReading(folder), [&] {
    return CheckFolder(
        folder, [&](const std::string& name) { return want.at(name); }, Answers::kClicks, good_run);
  });
  EXPECT_TRUE(failures.empty()) << Joined(failures);
}

}  // namespace
