/*
 * Queues whole keys in order and hands an extended one out over two Read calls.
 */
#include "host/pc/key_buffer.h"

namespace host {

bool KeyBuffer::PushChar(uint8_t c) {
  if (static_cast<int>(keys_.size()) >= kCapacity) return false;
  keys_.push_back({c, 0});
  return true;
}

bool KeyBuffer::PushExtended(uint8_t scan_code) {
  if (static_cast<int>(keys_.size()) >= kCapacity) return false;
  keys_.push_back({0, scan_code});
  return true;
}

uint8_t KeyBuffer::Read() {
  if (pending_scan_) {
    pending_scan_ = false;
    return pending_code_;
  }
  if (keys_.empty()) return 0;
  Key key = keys_.front();
  keys_.pop_front();
  // The key has already left the queue, so an owed scan code takes none of the capacity.
  // PushChar(0) also lands here, owing 0.
  if (key.character == 0) {
    pending_scan_ = true;
    pending_code_ = key.scan_code;
  }
  return key.character;
}

void KeyBuffer::Clear() {
  keys_.clear();
  pending_scan_ = false;
}

}  // namespace host
