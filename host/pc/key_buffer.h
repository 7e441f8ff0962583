// The PC keyboard buffer: up to 15 keys, each an 8-bit character or an
// extended key (read as 0, then its scan code). Keys typed into a full
// buffer are dropped, as the PC did.
#pragma once

#include <cstdint>
#include <deque>

namespace host {

class KeyBuffer {
 public:
  static constexpr int kCapacity = 15;

  // False when the buffer was full and the key was dropped.
  bool PushChar(uint8_t c);
  bool PushExtended(uint8_t scan_code);

  // True when a character can be read at once, including the scan code
  // still owed after the 0 of an extended key.
  bool Waiting() const { return pending_scan_ || !keys_.empty(); }

  // The next character; 0 when nothing is waiting (callers check first).
  uint8_t Read();

  void Clear();

 private:
  struct Key {
    uint8_t character;
    uint8_t scan_code;
  };
  std::deque<Key> keys_;
  bool pending_scan_ = false;
  uint8_t pending_code_ = 0;
};

}  // namespace host
