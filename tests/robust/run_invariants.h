// What must hold in every run of the whole program, whatever the child
// does, checked while it runs (at every poll and every picture) and at its
// end:
//   - it ends, by EndProgram after the text mode is back, with exit code 0
//     after the last game, or 1 when Esc was read in game 3 (and then
//     nothing is drawn after that Esc);
//   - game 1 shows each missing-part picture at most once, and when it
//     shows fewer than 14, Esc was the last key read in it;
//   - a game 2 without its six parts and finished doll was left by Esc;
//   - PlacedParts holds only 0 and 1, and between two silhouettes (the
//     starts of games 2 and 3) no flag goes back to 0;
//   - soundSwitch is 1 or -1 and is -1 exactly when an odd number of "m"
//     and "M" characters has been read (scan codes 77 and 109 included);
//   - the speaker is off at every poll: it never sounds while the game
//     waits for input;
//   - the voice is quiet whenever a tone starts and when the run ends, and
//     every line said is one of the game's questions or parts' names.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "robust_machine.h"

class RunInvariants {
 public:
  // Hooks itself into `m`'s draws; call OnPoll from the child.
  explicit RunInvariants(RobustMachine& m);

  void OnPoll();
  // After the run: the end checks. Returns every failure of the run.
  std::vector<std::string> Finish(const RunEnd& end);

  bool ReachedTheEnd() const { return end_code_ == 0; }

 private:
  void OnDraw(const host::DrawRecord& record);
  void Fail(const std::string& what);
  bool SwitchMatchesKeys();
  void CheckSpeech();

  RobustMachine& m_;
  std::vector<std::string> failures_;
  // Pictures, per game (0, 1, 2 = games 1, 2, 3, from the silhouettes).
  int silhouettes_ = 0;
  std::set<std::string> turns_shown_;
  std::array<int, 3> right_feedbacks_{};
  // Characters read when each silhouette was shown, and at the last picture.
  std::vector<size_t> keys_at_silhouette_;
  size_t keys_at_last_picture_ = 0;
  // Sound switch: m/M characters counted in KeysRead so far.
  size_t keys_counted_ = 0;
  int switch_keys_ = 0;
  std::array<uint8_t, 6> placed_{};
  int placed_seen_at_silhouettes_ = -1;
  int end_code_ = -1;
};
