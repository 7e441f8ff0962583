// Full screen, where the browser allows it, by the corner button or by
// Alt+Enter; landscape when it goes there. The button lies in the black
// bars beside or below the picture where they have room for it; where the
// picture fills the page (a 4:3 screen) it shows only on the start and end
// screens, so that a child's tap during the game never leaves full screen.
export class FullScreen {
  constructor(stage, button) {
    this.stage = stage;
    this.button = button;
    this.enabled = !!document.fullscreenEnabled;
    button.hidden = !this.enabled;
    button.addEventListener('click', () => this.toggle());
  }

  toggle() {
    if (!this.enabled) return;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    this.stage.requestFullscreen({navigationUI: 'hide'}).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }, () => {});
  }

  // Shows or hides the button for where the picture is (CSS pixels) and
  // whether a game is being played.
  place(picture, playing) {
    if (!this.enabled) return;
    this.button.hidden = false;
    this.button.hidden = playing && liesOn(this.button, picture);
  }
}

// Whether a shown element covers part of the picture (CSS pixels).
export function liesOn(element, picture) {
  const b = element.getBoundingClientRect();
  return b.left < picture.x + picture.w && b.right > picture.x && b.top < picture.y + picture.h &&
         b.bottom > picture.y;
}
