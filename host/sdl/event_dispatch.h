// Hands each event taken from the window to the part that owns it: the
// window's changes to the screen window, the pointer and the presenter;
// keys and typed text to the key router, and its speech key to the speech
// switch; mouse and touch to the pointer;
// sound devices coming and going to the speaker; closing to the leave
// request. Input of any kind also tells the pacing that input came.
#pragma once

#include <SDL_events.h>

#include "host/common/event_trace.h"
#include "host/common/key_router.h"
#include "host/common/pacing.h"
#include "host/common/scanner.h"
#include "host/common/speech_gate.h"
#include "host/sdl/frame_presenter.h"
#include "host/sdl/leave_signals.h"
#include "host/sdl/pointer_input.h"
#include "host/sdl/screen_window.h"
#include "host/sdl/speaker.h"

namespace host::sdl {

struct MachineParts {
  Pacing& pacing;
  LeaveRequest& leave;
  ScreenWindow& window;
  PointerInput& pointer;
  FramePresenter& presenter;
  KeyRouter& keys;
  Speaker& speaker;
  SpeechGate& speech;
  EventTrace& trace;
  Scanner& scanner;
};

class EventDispatch {
 public:
  explicit EventDispatch(const MachineParts& parts) : parts_(parts) {}

  void Dispatch(const SDL_Event& event);

 private:
  void OnWindowEvent(const SDL_WindowEvent& window);
  void OnKeyDown(const SDL_KeyboardEvent& key);
  // With scanning on: a key, a button or a touch that is the switch goes
  // to the scanner, and the pointer plays no part. True when taken.
  bool OnSwitch(const SDL_Event& event);
  void OnAudioDevice(const SDL_AudioDeviceEvent& device, bool added);
  // The window's size or mode changed: the picture's place with it.
  void OnOutputChanged();

  MachineParts parts_;
};

}  // namespace host::sdl
