// The page's store of settings (host/web/page/settings.js), under node:
// where values come from (the address, the device, what was set here),
// what a browser that refuses storage gets, and the values each reader
// accepts.
//   node settings_test.mjs
import {Settings, openSettings, usableStorage} from '../../host/web/page/settings.js';

// A Storage as browsers give it, over a Map; `refuse` makes every call
// throw as a browser that blocks site data does, `full` only writes.
class FakeStorage {
  constructor(entries = {}, {refuse = false, full = false} = {}) {
    this.map = new Map(Object.entries(entries));
    this.refuse = refuse;
    this.full = full;
  }
  guard(writing) {
    if (this.refuse) throw new Error('SecurityError: The operation is insecure.');
    if (writing && this.full) throw new Error('QuotaExceededError');
  }
  getItem(k) {
    this.guard(false);
    return this.map.has(k) ? this.map.get(k) : null;
  }
  setItem(k, v) {
    this.guard(true);
    this.map.set(k, String(v));
  }
  removeItem(k) {
    this.guard(true);
    this.map.delete(k);
  }
}

// A window whose localStorage property throws on reading (Chromium with
// site data blocked), or gives `storage`.
function fakeWindow({storage = null, throws = false, search = ''} = {}) {
  const listeners = [];
  const win = {location: {search}, addEventListener: (type, f) => listeners.push(f), listeners};
  Object.defineProperty(win, 'localStorage', {
    get() {
      if (throws) throw new Error('SecurityError: Failed to read the \'localStorage\' property');
      return storage;
    },
  });
  return win;
}

const cases = [
  {
    what: 'nothing anywhere: the reader\'s default',
    run: () => {
      const s = new Settings({storage: new FakeStorage()});
      return [s.flag('voz', true), s.choice('lengua', ['es', 'ca'], 'es'), s.get('pulsador')];
    },
    want: [true, 'es', null],
  },
  {
    what: 'a stored value is read back',
    run: () => new Settings({storage: new FakeStorage({'cuerpo.lengua': 'ca'})}).choice('lengua', ['es', 'ca'], 'es'),
    want: 'ca',
  },
  {
    what: 'the address wins over the stored value and is not stored',
    run: () => {
      const storage = new FakeStorage({'cuerpo.lengua': 'ca', 'cuerpo.pulsador': '0'});
      const s = new Settings({storage, search: '?lengua=gl&pulsador=1'});
      return [s.choice('lengua', ['es', 'ca', 'gl'], 'es'), s.flag('pulsador', false), s.fromAddress('lengua'),
              storage.getItem('cuerpo.lengua')];
    },
    want: ['gl', true, true, 'ca'],
  },
  {
    what: 'a value set on the page wins over the address from then on, and is stored',
    run: () => {
      const storage = new FakeStorage();
      const s = new Settings({storage, search: '?voz=no'});
      const before = s.flag('voz', true);
      s.setFlag('voz', true);
      return [before, s.flag('voz', true), s.fromAddress('voz'), storage.getItem('cuerpo.voz')];
    },
    want: [false, true, false, 'si'],
  },
  {
    what: 'a value no reader accepts, from the address or the device, reads as the default',
    run: () => {
      const s = new Settings({storage: new FakeStorage({'cuerpo.voz': 'quizá'}), search: '?lengua=../../x'});
      return [s.flag('voz', true), s.choice('lengua', ['es', 'ca'], 'es')];
    },
    want: [true, 'es'],
  },
  {
    what: 'each way of saying yes and no',
    run: () => ['1', 'si', 'sí', 'SI', 'on', 'true', '0', 'no', 'off', 'false', '', 'x'].map(
        (v) => new Settings({search: `?a=${encodeURIComponent(v)}`}).flag('a', null)),
    want: [true, true, true, true, true, true, false, false, false, false, null, null],
  },
  {
    what: 'storage refused (reading localStorage throws): memory for the visit, not kept',
    run: () => {
      const s = openSettings(fakeWindow({throws: true, search: '?lengua=ca'}));
      s.setFlag('voz', false);
      return [s.kept, s.flag('voz', true), s.choice('lengua', ['es', 'ca'], 'es')];
    },
    want: [false, false, 'ca'],
  },
  {
    what: 'storage whose every call throws (Firefox with cookies blocked): memory, not kept',
    run: () => {
      const s = openSettings(fakeWindow({storage: new FakeStorage({}, {refuse: true})}));
      s.set('lengua', 'eu');
      return [s.kept, s.get('lengua')];
    },
    want: [false, 'eu'],
  },
  {
    what: 'storage that reads but cannot write (no room): not kept, values still hold',
    run: () => {
      const s = openSettings(fakeWindow({storage: new FakeStorage({}, {full: true})}));
      s.set('lengua', 'eu');
      return [s.kept, s.get('lengua'), usableStorage(fakeWindow({storage: null}))];
    },
    want: [false, 'eu', null],
  },
  {
    what: 'a write refused later (storage filled up): memory from then on',
    run: () => {
      const storage = new FakeStorage();
      const s = new Settings({storage});
      storage.full = true;
      s.set('lengua', 'ca');
      return [s.kept, s.get('lengua')];
    },
    want: [false, 'ca'],
  },
  {
    what: 'the voice\'s switch kept by earlier versions ("cuerpo.speech") is read once and moved',
    run: () => {
      const storage = new FakeStorage({'cuerpo.speech': 'off'});
      const s = new Settings({storage});
      return [s.flag('voz', true), storage.getItem('cuerpo.speech'), storage.getItem('cuerpo.voz')];
    },
    want: [false, null, 'no'],
  },
  {
    what: 'removing forgets the device\'s value, not the address\'s',
    run: () => {
      const storage = new FakeStorage({'cuerpo.lengua': 'ca'});
      const s = new Settings({storage, search: '?pulsador=1'});
      s.set('pulsador', '0');
      s.remove('pulsador');
      s.remove('lengua');
      return [s.get('pulsador'), s.get('lengua'), storage.getItem('cuerpo.lengua')];
    },
    want: ['1', null, null],
  },
  {
    what: 'watchers hear changes here and, as "elsewhere", another tab\'s of this site only',
    run: () => {
      const win = fakeWindow({storage: new FakeStorage()});
      const s = openSettings(win);
      const heard = [];
      s.watch((name, elsewhere) => heard.push(`${name}${elsewhere ? ' elsewhere' : ''}`));
      s.set('lengua', 'ca');
      for (const f of win.listeners) {
        f({key: 'cuerpo.voz'});
        f({key: 'otra.cosa'});
        f({key: null});
      }
      return heard;
    },
    want: ['lengua', 'voz elsewhere', 'null elsewhere'],
  },
];

let failed = 0;
for (const c of cases) {
  let got;
  try {
    got = c.run();
  } catch (e) {
    got = `threw ${e.message}`;
  }
  if (JSON.stringify(got) !== JSON.stringify(c.want)) {
    ++failed;
    console.log(`FAIL  ${c.what}: got ${JSON.stringify(got)}, want ${JSON.stringify(c.want)}`);
  } else {
    console.log(`ok    ${c.what}`);
  }
}
process.exit(failed ? 1 : 0);
