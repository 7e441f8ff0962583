// Playing by switch in the browser, as a child who cannot point does: the
// page's address turns scanning on, the palette's bands light in turn and a
// tap or a click anywhere, or Space, takes the lit one; the start and end
// screens take the switch too, and a device without any pointing device
// plays. Part of browser_test.mjs's table.
import {traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';

const kLightColour = [255, 85, 255];  // light magenta, the light's frame
const kBandTops = [3, 102, 148, 245, 327, 382];

// `t`: {check, sleep, lines}.
export function switchCases(t) {
  const {check, lines} = t;

  // The index of the first trace line from `from` that `test` accepts.
  const lineIndex = async (page, test, from, timeoutMs = 20000) => {
    const line = await waitForTrace(page, test, timeoutMs, from);
    const trace = await traceOf(page);
    return trace.findIndex((l, i) => i >= from && l.ns === line.ns && l.what === line.what);
  };

  // Plays `turns` questions of the first game by `press` alone: waits for
  // the right band's light, checks that the light is on the canvas, and
  // presses. Every answer must be right.
  const playBySwitch = async (page, press, turns) => {
    let from = 0;
    for (let turn = 0; turn < turns; ++turn) {
      const partes = await lineIndex(page, (l) => l.what.startsWith('drawn partes.pcx'), from);
      const part = game.questionOf((await traceOf(page)).slice(0, partes + 1));
      const band = game.kBands[part].digit;
      let lit = await lineIndex(page, (l) => l.what === `light ${band}`, partes);
      if (turn === 0) {
        const pixels = await game.screenPixels(page);
        const at = ((kBandTops[band - 1] + 20) * 640 + 2) * 3;
        const seen = [...pixels.subarray(at, at + 3)];
        check(seen.join() === kLightColour.join(), `band ${band} lit, its frame's pixel is ${seen}`);
        // Reading the canvas may outlast the band's light: then it comes round again.
        const now = await traceOf(page);
        if (now.slice(lit + 1).some((l) => /^light [1-6]$/.test(l.what))) {
          lit = await lineIndex(page, (l) => l.what === `light ${band}`, now.length);
        }
      }
      await press();
      const answered = await lineIndex(page, (l) => /^drawn (bien|mal)\.pcx/.test(l.what), lit);
      const trace = await traceOf(page);
      check(trace[answered].what.startsWith('drawn bien.pcx'),
            `turn ${turn + 1}: the switch at band ${band} (${part}) answered wrong`);
      check(lines(trace.slice(lit + 1, answered), 'light ').filter((l) => /^light [1-6]$/.test(l.what)).length === 0,
            `turn ${turn + 1}: the light moved on before the press was taken: ${JSON.stringify(trace.slice(lit, answered + 1).map((l) => l.what))}`);
      from = answered + 1;
    }
    return from;
  };

  const tapAnywhere = (page) => async () => {
    const p = await game.pagePoint(page, 420, 260);  // on the doll, nowhere near the palette
    await page.touchscreen.tap(p.x, p.y);
  };
  const clickAnywhere = (page) => async () => {
    const p = await game.pagePoint(page, 560, 80);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await new Promise((r) => setTimeout(r, 40));
    await page.mouse.up();
  };
  const space = (page) => () => page.keyboard.press(' ');

  return [
    {
      name: 'one switch: the first game by taps anywhere on a tablet',
      viewport: {width: 1024, height: 768, hasTouch: true, isMobile: true},
      speed: 4,
      async run(page, url) {
        await game.openStartScreen(page, `${url}?pulsador=1&ritmo=3`);
        await game.startGame(page, {touch: true});
        const from = await playBySwitch(page, tapAnywhere(page), 14);
        await game.waitForPicture(page, 'silueta.pcx', from, 30000);
        const trace = await traceOf(page);
        check(lines(trace, 'drawn mal.pcx').length === 0, 'a wrong answer was shown');
        check(lines(trace, 'light word ').length > 0, 'no band\'s word was said');
        check(!(await game.boxOf(page, '#pointer')).shown, 'the mouse\'s arrow is drawn under the fingers');
      },
    },
    {
      name: 'one switch: questions answered by clicks anywhere, no arrow drawn',
      viewport: {width: 1024, height: 768},
      speed: 4,
      async run(page, url) {
        await game.openStartScreen(page, `${url}?pulsador=1&ritmo=3`);
        await game.startGame(page);
        await playBySwitch(page, clickAnywhere(page), 4);
        check(!(await game.boxOf(page, '#pointer')).shown, 'the mouse\'s arrow is drawn while scanning');
      },
    },
    ...[
      {how: 'Space', move: (page) => page.keyboard.press(' ')},
      {
        how: 'the right button',
        move: async (page) => {
          const p = await game.pagePoint(page, 560, 80);
          await page.mouse.click(p.x, p.y, {button: 'right'});
        },
        notIn: {webkit: 'WebKitGTK\'s WebDriver delivers no press after a right click'},
      },
    ].map((c) => ({
      name: `two switches: ${c.how} moves the light, a click anywhere takes it`,
      viewport: {width: 1024, height: 768},
      speed: 4,
      notIn: c.notIn,
      async run(page, url) {
        await game.openStartScreen(page, `${url}?pulsador=2`);
        await game.startGame(page);
        const partes = await lineIndex(page, (l) => l.what.startsWith('drawn partes.pcx'), 0);
        const part = game.questionOf((await traceOf(page)).slice(0, partes + 1));
        const band = game.kBands[part].digit;
        await lineIndex(page, (l) => l.what === 'light 1', partes);
        for (let moved = 1; moved < band; ++moved) {
          const before = (await traceOf(page)).length;
          await c.move(page);
          await lineIndex(page, (l) => l.what === `light ${moved + 1}`, before, 5000);
        }
        const before = (await traceOf(page)).length;
        await clickAnywhere(page)();
        await game.waitForPicture(page, 'bien.pcx', before, 10000);
        const trace = await traceOf(page);
        check(lines(trace, 'drawn mal.pcx').length === 0, 'a wrong answer was shown');
        // With two switches the light waits for its switch: no band lit by itself.
        check(lines(trace.slice(partes), 'light ').filter((l) => /^light [1-6]$/.test(l.what)).length === band,
              'the light moved without the moving switch');
      },
    })),
    {
      name: 'no pointing device: Space starts, plays, and starts again at "Jugar otra vez"',
      viewport: {width: 1024, height: 768},
      browser: {pointer: false},
      speed: 4,
      async run(page, url) {
        await game.openStartScreen(page, `${url}?pulsador=1&ritmo=3&esc=si`);
        await page.keyboard.press(' ');
        await waitForTrace(page, (l) => l.what === 'begin', 5000);
        await playBySwitch(page, space(page), 2);
        check(await page.$eval('#no-pointer', (e) => e.hidden), 'the page says there is no pointer');
        await game.endByEscape(page);
        const from = (await traceOf(page)).length;
        await page.keyboard.press(' ');
        await waitForTrace(page, (l) => l.what === 'again', 5000, from);
        await game.waitForQuestion(page, from);
      },
    },
    {
      name: 'the tunes switched off by "m" stay off at the next visit',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        const pressM = async (expected) => {
          await game.openStartScreen(page, url);
          await game.startGame(page);
          await game.waitForQuestion(page);
          const from = (await traceOf(page)).length;
          await page.keyboard.press('m');
          await waitForTrace(page, (l) => l.what.startsWith('tunes '), 5000, from);
          const said = lines((await traceOf(page)).slice(from), 'tunes ').map((l) => l.what);
          check(said.join() === expected, `"m" turned the ${said.join()}, not the ${expected}`);
        };
        await pressM('tunes off');
        const kept = await page.evaluate(() => localStorage.getItem('cuerpo.melodias'));
        check(kept === 'no', `the page kept melodias=${kept}`);
        // The next visit starts with them off: "m" turns them on.
        await pressM('tunes on');
        check(await page.evaluate(() => localStorage.getItem('cuerpo.melodias')) === 'si', 'not kept on');
      },
    },
    {
      name: 'scanning chosen on the adult page is kept on the device and the game plays by it',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        await page.goto(`${url}adultos.html`);
        await game.waitInPage(page, () => !!document.querySelector('select[name="pulsador"]'));
        // As the adult picks each from its list.
        await page.evaluate(() => {
          for (const [name, value] of [['pulsador', '2'], ['esc', 'no']]) {
            const select = document.querySelector(`select[name="${name}"]`);
            select.value = value;
            select.dispatchEvent(new Event('change'));
          }
        });
        check(await page.evaluate(() => localStorage.getItem('cuerpo.pulsador')) === '2', 'pulsador not kept');
        await game.openStartScreen(page, url);
        await game.startGame(page);
        await waitForTrace(page, (l) => l.what === 'light 1', 20000);
        const trace = await traceOf(page);
        check(lines(trace, 'scanning ').map((l) => l.what).join() === 'scanning 2',
              `the game took ${JSON.stringify(lines(trace, 'scanning ').map((l) => l.what))}`);
        // Esc is kept from the child: the first game goes on.
        const from = trace.length;
        await page.keyboard.press('Escape');
        await new Promise((r) => setTimeout(r, 1500));
        check(lines((await traceOf(page)).slice(from), 'drawn silueta.pcx').length === 0, 'Esc left the game');
      },
    },
    {
      name: 'a bad choice in the address gets one line and its default',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        await game.openStartScreen(page, `${url}?pulsador=1&ritmo=9`);
        await game.startGame(page);
        const partes = await lineIndex(page, (l) => l.what.startsWith('drawn partes.pcx'), 0);
        const first = await lineIndex(page, (l) => l.what === 'light 1', partes);
        const second = await lineIndex(page, (l) => l.what === 'light 2', first, 6000);
        const trace = await traceOf(page);
        const ms = (trace[second].ns - trace[first].ns) / 1e6;
        check(ms > 1800 && ms < 2600, `the light moved after ${ms.toFixed(0)} ms, not the default 2 s`);
        const refused = lines(trace, 'setting refused: ');
        check(refused.length === 1 && refused[0].what.includes('ritmo='),
              `the page said ${JSON.stringify(refused.map((l) => l.what))}`);
      },
    },
  ];
}
