// The game's rests (host/web/page.h, PageRest): a promise the resting read
// waits on (asyncify), ended when its time is up or at once by input
// (wake). While the game cannot be seen (a hidden tab, the start screen,
// the phone held upright) a rest lasts until the page wakes it.
const kShortestTimer = 4;  // ms: what a timer set from a timer may be held to

export class Rests {
  // `stopped()`: whether the game's clock stands still now.
  constructor(stopped) {
    this.stopped = stopped;
    this.resume = null;
    this.timer = 0;
    this.ms = 0;
    // Timers set from a timer are held to 4 ms at least after a few in a
    // row; a message in between starts every rest afresh.
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => {
      if (this.resume && !this.stopped()) this.timer = setTimeout(() => this.wake(), this.ms);
    };
  }

  rest(ms) {
    return new Promise((resolve) => {
      this.resume = resolve;
      this.ms = Math.ceil(ms);
      if (this.stopped()) return;
      if (this.ms < kShortestTimer) {
        this.channel.port2.postMessage(0);
      } else {
        this.timer = setTimeout(() => this.wake(), this.ms);
      }
    });
  }

  // Ends the rest now, if the game is resting.
  wake() {
    clearTimeout(this.timer);
    const resume = this.resume;
    this.resume = null;
    if (resume) resume();
  }
}
