// The browser's input as the machine's. Pointer Events, so mouse, touch and
// pen alike, each pointer told apart by its id (web_machine.cpp decides
// which finger presses); the browser's compatibility mouse events after a
// touch are not listened to, so one tap is one press. Only what lands on
// the game's own area (its picture and the black bars around it) reaches
// it: never a press or a release on a button or a cover.
//
// Every key goes to the shared key table (cuerpo_key_down), whose answer
// says what the page does with it.
const kButtonBits = [1, 4, 2];  // main, middle (wheel), secondary
const kMouse = 'mouse';
const kKeyAnswer = {browsers: 0, games: 1, fullScreen: 2};  // host::web::PageKey
const kKeyNameBytes = 64;  // web_input.cpp
const encoder = new TextEncoder();

// Hands a key press to the key table (cuerpo_key_down, or cuerpo_key_up
// for its release); gives its answer.
function askKeyTable(program, event, up = false) {
  const names = program._cuerpo_key_names();
  [event.key, event.code].forEach((name, i) => {
    const at = names + i * kKeyNameBytes;
    const {written} = encoder.encodeInto(name, program.HEAPU8.subarray(at, at + kKeyNameBytes - 1));
    program.HEAPU8[at + written] = 0;
  });
  const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
                    (event.getModifierState('NumLock') ? 8 : 0) | (event.repeat ? 16 : 0) |
                    (event.metaKey ? 32 : 0);
  if (up) return program._cuerpo_key_up(names, names + kKeyNameBytes, modifiers);
  return program._cuerpo_key_down(names, names + kKeyNameBytes, modifiers);
}

// `game`: {program(): the run taking input now, or null; wake(); pressed()
// (a press or a key for the game came); toggleFullScreen()}.
export function listenToInput(stage, game) {
  const screenCanvas = stage.querySelector('#screen');
  const onGame = (event) => event.target === stage || event.target === screenCanvas;
  const bitOf = (event) => (event.pointerType === kMouse ? kButtonBits[event.button] || 0 : 1);
  const send = (change, event, bit) => {
    const program = game.program();
    if (!program || !onGame(event)) return false;
    program._cuerpo_pointer(change, event.clientX, event.clientY, bit, event.pointerType === kMouse ? 0 : 1,
                            event.pointerId);
    game.wake();
    return true;
  };
  stage.addEventListener('pointerdown', (event) => {
    if (!send(1, event, bitOf(event))) return;
    game.pressed();
    event.preventDefault();
    // Its moves and its release come here wherever they happen.
    stage.setPointerCapture(event.pointerId);
  });
  stage.addEventListener('pointermove', (event) => send(0, event, 0));
  stage.addEventListener('pointerup', (event) => send(2, event, bitOf(event)));
  stage.addEventListener('pointercancel', (event) => send(2, event, bitOf(event)));
  stage.addEventListener('contextmenu', (event) => event.preventDefault());

  window.addEventListener('keydown', (event) => {
    const program = game.program();
    if (!program || event.isComposing) return;
    const answer = askKeyTable(program, event);
    if (answer === kKeyAnswer.browsers) return;
    game.pressed();
    event.preventDefault();
    if (answer === kKeyAnswer.fullScreen) game.toggleFullScreen();
    game.wake();
  });
  // Only the switch (Space or Enter while scanning) cares for a release.
  window.addEventListener('keyup', (event) => {
    const program = game.program();
    if (!program || event.isComposing) return;
    if (askKeyTable(program, event, true) === kKeyAnswer.browsers) return;
    event.preventDefault();
    game.wake();
  });
}
