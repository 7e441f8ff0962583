// The way from the start and end screens to the adult page: a small button
// in a corner that opens it only when held down for two seconds, so that a
// child's tap never leaves the game. While it is held a ring fills; a
// shorter press does nothing, and the press never reaches the screen
// beneath (whose tap would start the game). The adult page gets the same
// address settings as the game (`?lengua=ca` ...).
export const kHoldMs = 2000;

export class AdultDoor {
  // `button`: the door; `open`: what opening does (the page's navigation).
  constructor(button, {open = (url) => window.location.assign(url), holdMs = kHoldMs} = {}) {
    this.button = button;
    this.open = open;
    this.holdMs = holdMs;
    this.timer = null;
    this.pointer = null;
    button.style.setProperty('--hold', `${holdMs}ms`);
    button.addEventListener('pointerdown', (event) => this.press(event));
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
      button.addEventListener(type, (event) => this.release(event));
    }
    // A tap on it is no tap on the screen beneath, and no context menu on a
    // long press with a finger.
    for (const type of ['click', 'pointerup', 'contextmenu']) {
      button.addEventListener(type, (event) => {
        event.stopPropagation();
        event.preventDefault();
      });
    }
    button.addEventListener('pointerdown', (event) => event.stopPropagation());
  }

  press(event) {
    if (this.pointer !== null) return;
    this.pointer = event.pointerId;
    if (this.button.setPointerCapture) {
      try {
        this.button.setPointerCapture(event.pointerId);
      } catch (e) {}
    }
    this.button.classList.add('holding');
    this.timer = setTimeout(() => {
      this.timer = null;
      this.stop();
      this.open(`adultos.html${window.location.search}`);
    }, this.holdMs);
  }

  release(event) {
    if (event.pointerId !== this.pointer) return;
    this.stop();
  }

  stop() {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.pointer = null;
    this.button.classList.remove('holding');
  }
}
