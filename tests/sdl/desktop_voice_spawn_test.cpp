// How the desktop's voice starts speech-dispatcher where none runs: the
// command libspeechd would run, with the sound streams' latency added to
// the environment, and a server that can be told to end.
#include "host/sdl/desktop_voice_spawn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host::sdl {
namespace {

TEST(DesktopVoiceSpawn, TheServerAsksForTheLatencyUnlessTheUserDid) {
  struct Case {
    const char* what;
    std::vector<const char*> given;
    std::vector<std::string> want;
  } cases[] = {
      {"added after the game's own",
       {"HOME=/home/a", "PULSE_SERVER=unix:/run/p", nullptr},
       {"HOME=/home/a", "PULSE_SERVER=unix:/run/p", "PULSE_LATENCY_MSEC=200"}},
      {"the user's own kept",
       {"PULSE_LATENCY_MSEC=30", "HOME=/h", nullptr},
       {"PULSE_LATENCY_MSEC=30", "HOME=/h"}},
      {"a name that only starts alike is not it",
       {"PULSE_LATENCY_MSECS=9", nullptr},
       {"PULSE_LATENCY_MSECS=9", "PULSE_LATENCY_MSEC=200"}},
      {"an empty environment", {nullptr}, {"PULSE_LATENCY_MSEC=200"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpeechServerEnvironment(c.given.data()), c.want) << c.what;
  }
}

TEST(DesktopVoiceSpawn, TheCommandIsLibspeechdsOwn) {
  const std::vector<std::string> tail = {"--spawn", "--communication-method", "unix_socket",
                                         "--socket-path", "/run/user/1/speech-dispatcher/s.sock"};
  struct Case {
    const char* speechd_cmd;
    std::string program;
  } cases[] = {{nullptr, "speech-dispatcher"}, {"", "speech-dispatcher"}, {"/opt/sd", "/opt/sd"}};
  for (const Case& c : cases) {
    std::vector<std::string> want = {c.program};
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(SpeechServerCommand(c.speechd_cmd, "/run/user/1/speech-dispatcher/s.sock"), want)
        << (c.speechd_cmd ? c.speechd_cmd : "unset");
  }
}

// A stand-in for speech-dispatcher (SPEECHD_CMD) writes down what it was
// given and how it runs, then answers with the exit code it is told.
class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("cuerpo-spawn-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    script_ = folder_ / "speech-dispatcher";
    std::ofstream(script_) << "#!/bin/sh\n"
                              "out="
                           << (folder_ / "seen").string()
                           << "\n"
                              "echo \"args $*\" >\"$out\"\n"
                              "echo \"latency $PULSE_LATENCY_MSEC\" >>\"$out\"\n"
                              "grep -E '^SigIgn' /proc/self/status >>\"$out\"\n"
                              "ls /proc/self/fd | sort -n | tr '\\n' ' ' >>\"$out\"\n"
                              "echo starting >&2\n"
                              "exit ${STAND_IN_EXIT:-0}\n";
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    setenv("SPEECHD_CMD", script_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SPEECHD_CMD");
    unsetenv("STAND_IN_EXIT");
    std::filesystem::remove_all(folder_);
  }
  std::string Seen() const {
    std::ifstream in(folder_ / "seen");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path folder_, script_;
};

// (The shell resets its blocked signals, so the server's own are checked
// on the real one, tests/xvfb/speech_test.sh.)
TEST_F(StandIn, TheServerRunsWithSigpipeNotIgnoredNorTheGamesDescriptors) {
  // As on the voice's thread: every signal blocked, SIGPIPE ignored, and a
  // descriptor of the game's open.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  auto* const old_pipe = std::signal(SIGPIPE, SIG_IGN);
  std::ofstream held(folder_ / "held");
  const bool started = StartSpeechServer("/run/x/speechd.sock");
  std::signal(SIGPIPE, old_pipe);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ASSERT_TRUE(started);
  const std::string seen = Seen();
  EXPECT_NE(seen.find("args --spawn --communication-method unix_socket --socket-path "
                      "/run/x/speechd.sock\n"),
            std::string::npos)
      << seen;
  EXPECT_NE(seen.find("latency 200\n"), std::string::npos) << seen;
  // SIGPIPE (13) is not among the ignored (glibc's own two above 31 may be).
  const size_t ignored_at = seen.find("SigIgn:\t");
  ASSERT_NE(ignored_at, std::string::npos) << seen;
  const unsigned long long ignored = std::stoull(seen.substr(ignored_at + 8, 16), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << seen;
  // 0, 1, 2 and the one ls reads /proc/self/fd through.
  EXPECT_NE(seen.find("\n0 1 2 3 "), std::string::npos) << seen;
  EXPECT_EQ(seen.find(" 4 "), std::string::npos) << seen;
}

TEST_F(StandIn, AServerThatDidNotStartOrCannotBeRunIsSaid) {
  setenv("STAND_IN_EXIT", "1", 1);
  EXPECT_FALSE(StartSpeechServer("/run/x/speechd.sock"));
  setenv("SPEECHD_CMD", (folder_ / "missing").c_str(), 1);
  EXPECT_FALSE(StartSpeechServer("/run/x/speechd.sock"));
}

}  // namespace
}  // namespace host::sdl
