// What the tests see of the game. The tests' own script, put into the page
// ahead of the page's own scripts by their server (tests/web/serve.mjs),
// sets up window.cuerpoTestHook; a player's page has none, and then the
// game's trace goes nowhere.
const hook = window.cuerpoTestHook;

// A line of the trace: what the game and the page did, for the tests and
// the benchmark.
export const trace = hook ? (what) => hook.line(what) : () => {};

// The program of a new run, for the tests to read its pictures and its
// speaker's settings.
export const showProgram = hook ? (program) => hook.program(program) : () => {};
