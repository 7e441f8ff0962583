// A phone held upright (a touch screen under 600 CSS pixels wide, as
// phones are and tablets are not) shows the picture a third of its screen
// tall, its palette's bands too small for a finger (26 pixels at 390 wide,
// where a touch needs 44). There a picture of a phone turning lies over
// the game, without words, until the phone is turned, and the game stands
// still meanwhile.
const kUpright = '(orientation: portrait) and (pointer: coarse) and (max-width: 599px)';

// Shows the picture while the phone is upright and calls `changed()` when
// it turns; gives a function that tells whether it is upright now.
export function watchTurning(cover, changed) {
  const query = window.matchMedia(kUpright);
  const apply = () => {
    cover.hidden = !query.matches;
    changed();
  };
  if (query.addEventListener) {
    query.addEventListener('change', apply);
  } else {
    query.addListener(apply);  // Safari before 14
  }
  cover.hidden = !query.matches;
  return () => query.matches;
}
