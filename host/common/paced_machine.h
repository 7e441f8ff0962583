// The part of a machine that every host shares: the four reads the game
// polls and busy-waits on (the clock, the pointer, "a key waiting?", a key),
// written once with their pacing and the mouse driver's asking rule, over a
// few hooks each host fills.
//
// The read protocol:
// - Every read first serves the host (Serve: take the platform's pending
//   news, present a changed screen). When serving found nothing and the
//   answer cannot be new, the read rests as the pacing says
//   (host/common/pacing.h): until just after the clock's next hundredth for
//   a clock read, a rest that doubles for a poll. Input ends a rest at once
//   (the host's RestUntil returns early and serves).
// - A read of the clock means the game is waiting: a click made and let go
//   meanwhile is no answer. A read of the pointer or the keyboard means the
//   game asks: a quick tap made now is kept for it.
// - A read that tells the game something new does not rest, nor does the
//   one after it: the game is about to act on what it was told.
//
// A host derives from it, keeps what talks to its platform and fills the
// hooks: Serve, RestUntil, and where they differ, Now and PollRestUntil.
#pragma once

#include <cstdint>

#include "host/common/anchored_clock.h"
#include "host/common/key_router.h"
#include "host/common/pacing.h"
#include "host/common/scanner.h"
#include "host/machine.h"
#include "host/pc/key_buffer.h"
#include "host/pc/mouse_driver.h"

namespace host {

class PacedMachine : public Machine {
 public:
  void ReadTimeOfDay(uint16_t& hour, uint16_t& minute, uint16_t& second,
                     uint16_t& hundredths) final;
  void MouseRead(int16_t& x, int16_t& y, uint16_t& buttons) final;
  bool KeyWaiting() final;
  uint8_t ReadKeyChar() final;

 protected:
  // `start` is the game's steady instant at which the clock reads the local
  // time of day now.
  explicit PacedMachine(Pacing::Time start);

  // The game's steady time: what the clock's reading and the rests go by.
  // A host whose game time can stand still (a hidden browser tab) says so.
  virtual Pacing::Time Now() const { return Pacing::Clock::now(); }
  // Takes the platform's pending news and presents a changed screen. True
  // when anything happened since the last read (input, a frame).
  virtual bool Serve() = 0;
  // Rests until `until` on the game's time, less when input comes, which
  // the host then serves before it returns.
  virtual void RestUntil(Pacing::Time until) = 0;
  // Until when a poll with nothing new to answer rests.
  virtual Pacing::Time PollRestUntil(Pacing::Time now) { return pacing_.PollRest(now); }

  // The light changed (lit, moved, out), and whether a band lit anew (its
  // word is then to be said): the host presents the light and speaks.
  virtual void ScanLightChanged(bool newly_lit) { (void)newly_lit; }
  // The game read character `c` from the keyboard (a host that follows
  // what the game does with its keys listens here).
  virtual void CharacterRead(uint8_t c) { (void)c; }
  // The scanner's time for a moment of the game's time.
  static int64_t ScanMicros(Pacing::Time t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
  }
  // Tells the host what the scanner did since it was last asked.
  void FollowScanner();

  MouseDriver mouse_;
  KeyBuffer keys_;
  KeyRouter key_router_{keys_};
  Scanner scanner_{Settings{}, keys_};
  Pacing pacing_;
  AnchoredClock clock_;

 private:
  void RestPolling();
  void Asks();
};

}  // namespace host
