/*
 * Routes one SDL event at a time to the part that handles it. Dispatch first tells the pacing
 * about input, then, with scanning on, offers the event to OnSwitch; what that takes goes no
 * further, and the rest falls through to the ordinary routing. The parts are held by reference, so
 * they must outlive the dispatcher.
 */
#include "host/sdl/event_dispatch.h"

#include "host/common/trace_lines.h"
#include "host/sdl/sdl_keys.h"

namespace host::sdl {

namespace {
bool IsInput(Uint32 type) {
  switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;
    default:
      return false;
  }
}
}  // namespace

void EventDispatch::Dispatch(const SDL_Event& event) {
  // Told before the scanner can take the event, so presses and motion swallowed there still count
  // as input.
  if (IsInput(event.type)) parts_.pacing.InputCame(Pacing::Clock::now());
  if (parts_.scanner.On() && OnSwitch(event)) return;
  switch (event.type) {
    case SDL_QUIT:
      return parts_.leave.Ask();
    case SDL_WINDOWEVENT:
      return OnWindowEvent(event.window);
    case SDL_RENDER_TARGETS_RESET:
      return parts_.presenter.Redraw();
    case SDL_RENDER_DEVICE_RESET:
      // A device reset loses the textures, so a redraw alone is not enough: marking the screen
      // changed has the pixels sent to the window again. After a targets reset, above, the redraw
      // suffices.
      parts_.window.OutputChanged();
      parts_.presenter.Redraw();
      return parts_.presenter.ScreenChanged();
    case SDL_KEYDOWN:
      return OnKeyDown(event.key);
    case SDL_TEXTINPUT:
      return parts_.keys.Text(event.text.text);
    case SDL_MOUSEMOTION:
      return parts_.pointer.OnMotion(event.motion);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return parts_.pointer.OnButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return parts_.pointer.OnFinger(event.tfinger);
    case SDL_AUDIODEVICEREMOVED:
    case SDL_AUDIODEVICEADDED:
      return OnAudioDevice(event.adevice, event.type == SDL_AUDIODEVICEADDED);
    default:
      return;
  }
}

// False lets the event go on to the ordinary routing, so window events, closing and keys that are
// no switch work as without scanning.
bool EventDispatch::OnSwitch(const SDL_Event& event) {
  Scanner& scanner = parts_.scanner;
  const int switches = scanner.Switches();
  const auto now_us =
      std::chrono::duration_cast<std::chrono::microseconds>(Pacing::Clock::now().time_since_epoch())
          .count();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const auto which =
          SwitchOfKey(KeyPressOf(event.key.keysym.sym, event.key.keysym.mod), switches);
      if (!which) return false;
      // A held key repeats its down event: the scanner gets just the first, yet the repeats are
      // taken too, so that none reaches the key router.
      if (event.type == SDL_KEYUP) {
        scanner.SwitchUp(*which, now_us);
      } else if (event.key.repeat == 0) {
        scanner.SwitchDown(*which, now_us);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      // The space the switch typed is no key for the game.
      return event.text.text[0] == ' ' && event.text.text[1] == '\0';
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const auto which = SwitchOfButton(event.button.button == SDL_BUTTON_RIGHT, switches);
      // SDL also makes mouse events out of touches; counting them would press the switch twice for
      // one touch.
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // the finger's own events
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        scanner.SwitchDown(which, now_us);
      } else {
        scanner.SwitchUp(which, now_us);
      }
      return true;
    }
    // A touch anywhere is the taking switch, whatever the number of switches.
    case SDL_FINGERDOWN:
      scanner.SwitchDown(Scanner::Switch::kTake, now_us);
      return true;
    case SDL_FINGERUP:
      scanner.SwitchUp(Scanner::Switch::kTake, now_us);
      return true;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
      return true;
    default:
      return false;
  }
}

void EventDispatch::OnWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return parts_.leave.Ask();
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      // The window takes in its new output before the pointer and the presenter are brought up to
      // date with it.
      parts_.window.OutputChanged();
      return OnOutputChanged();
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return parts_.pointer.Update();
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      return parts_.presenter.Redraw();
    default:
      return;
  }
}

void EventDispatch::OnKeyDown(const SDL_KeyboardEvent& key) {
  // The router gets repeats marked as such and answers with an action; kinds not tested below need
  // nothing more here.
  const KeyAction::Kind action =
      parts_.keys.KeyDown(KeyPressOf(key.keysym.sym, key.keysym.mod), key.repeat != 0);
  if (action == KeyAction::Kind::kLeave) parts_.leave.Ask();
  if (action == KeyAction::Kind::kToggleSpeech) {
    // Toggled before the trace line, which therefore tells the new state.
    parts_.speech.Toggle();
    if (parts_.trace.On()) parts_.trace.Line(SpeechSwitchTraceLine(parts_.speech.On()));
  }
  if (action == KeyAction::Kind::kToggleFullScreen) {
    parts_.window.ToggleFullScreen();
    // Done at once rather than left to a size event from the window.
    OnOutputChanged();
  }
}

void EventDispatch::OnAudioDevice(const SDL_AudioDeviceEvent& device, bool added) {
  // Recording devices play no part in the sound output.
  if (device.iscapture) return;
  if (added) {
    parts_.speaker.OnDeviceAdded();
  } else {
    // SDL gives `which` as a device index on adding but as an instance id on removal, so just the
    // removal passes it on.
    parts_.speaker.OnDeviceRemoved(device.which);
  }
}

void EventDispatch::OnOutputChanged() {
  parts_.pointer.Update();
  parts_.presenter.Redraw();
}

}  // namespace host::sdl
