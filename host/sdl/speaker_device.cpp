#include "host/sdl/speaker_device.h"

#include "host/common/trace_lines.h"

namespace host::sdl {

SpeakerDevice::~SpeakerDevice() { Close(); }

void SpeakerDevice::OpenOnce() {
  if (tried_) return;
  tried_ = true;
  Open();
  if (trace_ != nullptr && trace_->On()) trace_->Line(SoundTraceLine(IsOpen()));
}

SpeakerDevice::Opened SpeakerDevice::OpenPaused() {
  SDL_AudioSpec want{};
  want.freq = kPreferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &SpeakerDevice::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device's own rate is taken as it is (no resampling); the format and
  // the channel count are converted by SDL. A device opens paused: nothing
  // is asked of Fill until Start.
  SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) return {};
  return {id, have.freq, have.samples};
}

void SpeakerDevice::Start(const Opened& opened) {
  rate_ = opened.rate;
  frames_ = opened.frames;
  feed_.Start(rate_);
  at_rest_.store(false, std::memory_order_relaxed);
  device_ = opened.id;
  SDL_PauseAudioDevice(device_, 0);
}

bool SpeakerDevice::Open() {
  if (device_ != 0) return true;
  if (!subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
  }
  const Opened opened = OpenPaused();
  if (opened.id == 0) return false;
  Start(opened);
  return true;
}

void SpeakerDevice::Sound(uint16_t hz) {
  feed_.Ask(hz);
  if (hz != 0 && held_) {
    at_rest_.store(false, std::memory_order_relaxed);
    held_ = false;
    SDL_UnlockAudioDevice(device_);
  }
}

void SpeakerDevice::PlayClip(std::string_view id, std::shared_ptr<const VoiceClip> clip) {
  const bool sound = clip != nullptr;
  feed_.PlayClip(id, std::move(clip));
  if (sound && held_) {
    at_rest_.store(false, std::memory_order_relaxed);
    held_ = false;
    SDL_UnlockAudioDevice(device_);
  }
}

void SpeakerDevice::Close() {
  StopLooking();
  if (held_) SDL_UnlockAudioDevice(device_);
  held_ = false;
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave Fill
    device_ = 0;
  }
  feed_.Stop();
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

void SpeakerDevice::OnDeviceRemoved(SDL_AudioDeviceID id) {
  if (device_ == 0 || id != device_) return;
  if (held_) SDL_UnlockAudioDevice(device_);
  held_ = false;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  feed_.Stop();
  if (trace_ != nullptr && trace_->On()) trace_->Line("sound lost");
  StartLooking();
}

void SpeakerDevice::OnDeviceAdded() {
  // The looking thread finds it within a second; nothing to do here.
}

void SpeakerDevice::Tend() {
  if (device_ != 0 && !held_ && at_rest_.load(std::memory_order_relaxed) && !feed_.Wanted()) {
    // Waits for the audio thread to finish the buffer it is making, if any.
    SDL_LockAudioDevice(device_);
    held_ = true;
  }
  if (!found_ready_.load(std::memory_order_acquire)) return;
  Opened found;
  {
    std::lock_guard<std::mutex> lock(look_mutex_);
    found = found_;
    found_ = {};
  }
  StopLooking();  // it has ended with what it found
  if (found.id == 0) return;
  Start(found);
  if (trace_ != nullptr && trace_->On()) trace_->Line("sound back");
}

void SpeakerDevice::StartLooking() {
  if (looker_.joinable() || !subsystem_) return;
  stop_looking_ = false;
  looker_ = std::thread(&SpeakerDevice::Look, this);
}

void SpeakerDevice::StopLooking() {
  if (!looker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(look_mutex_);
    stop_looking_ = true;
  }
  look_stop_.notify_all();
  looker_.join();
  // A device it opened after all, not taken over, is let go.
  if (found_.id != 0) SDL_CloseAudioDevice(found_.id);
  found_ = {};
  found_ready_.store(false, std::memory_order_relaxed);
}

void SpeakerDevice::Look() {
  std::unique_lock<std::mutex> lock(look_mutex_);
  while (!look_stop_.wait_for(lock, kRetryEvery, [this] { return stop_looking_; })) {
    lock.unlock();
    const Opened opened = OpenPaused();
    lock.lock();
    if (opened.id != 0) {
      found_ = opened;
      found_ready_.store(true, std::memory_order_release);
      return;
    }
  }
}

void SDLCALL SpeakerDevice::Fill(void* self, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SpeakerDevice*>(self);
  const size_t frames = static_cast<size_t>(bytes) / sizeof(float);
  speaker->feed_.Render(reinterpret_cast<float*>(stream), frames);
  speaker->at_rest_.store(
      speaker->feed_.QuietFrames() >= kQuietBuffers * static_cast<long long>(frames),
      std::memory_order_relaxed);
}

}  // namespace host::sdl
