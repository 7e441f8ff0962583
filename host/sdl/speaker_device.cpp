#include "host/sdl/speaker_device.h"

#include "host/trace_lines.h"

namespace host::sdl {

SpeakerDevice::~SpeakerDevice() { Close(); }

void SpeakerDevice::OpenOnce() {
  if (tried_) return;
  tried_ = true;
  Open();
  if (trace_ != nullptr && trace_->On()) trace_->Line(SoundTraceLine(IsOpen()));
}

bool SpeakerDevice::Open() {
  if (device_ != 0) return true;
  if (!subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = kPreferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &SpeakerDevice::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device's own rate is taken as it is (no resampling); the format and
  // the channel count are converted by SDL.
  SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) return false;
  rate_ = have.freq;
  frames_ = have.samples;
  synth_ = std::make_unique<SpeakerSynth>(rate_);
  sounding_hz_ = 0;
  device_ = id;
  lost_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SpeakerDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave Fill
    device_ = 0;
  }
  synth_.reset();
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

void SpeakerDevice::OnDeviceRemoved(SDL_AudioDeviceID id) {
  if (device_ == 0 || id != device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  synth_.reset();
  lost_ = true;
}

void SpeakerDevice::OnDeviceAdded() {
  if (lost_) Open();
}

void SDLCALL SpeakerDevice::Fill(void* self, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SpeakerDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  size_t frames = static_cast<size_t>(bytes) / sizeof(float);
  SpeakerSynth& synth = *speaker->synth_;
  uint16_t hz = speaker->requested_hz_.load(std::memory_order_relaxed);
  const bool changed = hz != speaker->sounding_hz_;
  if (changed) {
    if (hz == 0) {
      synth.Silence();
    } else {
      synth.SetTone(hz);
    }
    speaker->sounding_hz_ = hz;
  }
  synth.Render(out, frames);
  if (changed && speaker->trace_ != nullptr && speaker->trace_->On()) {
    speaker->trace_->Line(SoundingTraceLine(hz));
  }
}

}  // namespace host::sdl
