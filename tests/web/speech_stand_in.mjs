// The recording stand-in for the browser's speech synthesis
// (inject/speech_stand_in.js), for the browser tests: the test script to
// put into a case's page, and what it heard.

// The test script, listing `voices` ([{name, lang, localService}]).
export function speechStandIn(voices) {
  return `inject/speech_stand_in.js?voices=${encodeURIComponent(JSON.stringify(voices))}`;
}

// What the stand-in heard, with times in the trace's nanoseconds.
export async function speechLog(page) {
  const log = await page.evaluate(() => window.speechStandIn.log.slice());
  return log.map((e) => ({...e, ns: Math.round(e.at * 1e6)}));
}

// Whether an utterance says something (the start tap's says a space).
export const saysSomething = (e) => e.op === 'speak' && e.text.trim() !== '';

// The utterances that say something.
export function spoken(log) {
  return log.filter(saysSomething);
}
