// The adult's settings on this device, for the game's page and the adult
// page alike: one small store of named text values.
//
// - Kept in localStorage (key "cuerpo.NAME") between visits. Where the
//   browser refuses storage (site data blocked by a school's policy or by
//   the user; reading window.localStorage then throws "SecurityError"),
//   they are kept in memory for this visit only, and `kept` says so.
// - A value in the page's address (`?lengua=ca&pulsador=1`) wins over the
//   stored one for this visit, and is not stored: a link or a bookmark can
//   set up a device without changing what the device keeps. Setting a value
//   on the page (`set`) wins over the address from then on.
// - Every reader names the values it accepts (`choice`, `flag`): anything
//   else in the address or in storage reads as the default.
// - `watch` tells of a change made here or in another tab of this site
//   (the adult page open beside the game).

const kPrefix = 'cuerpo.';
const kTrue = ['1', 'si', 'sí', 'on', 'true'];
const kFalse = ['0', 'no', 'off', 'false'];
// Stored under older names by earlier versions: read once, kept under the
// new name.
const kOldNames = {voz: {key: 'cuerpo.speech', values: {on: 'si', off: 'no'}}};

// The browser's localStorage if it can be written to, else null. Reading
// the property itself throws where site data is blocked; writing throws
// where storage is full or has no room at all (older Safari in private
// browsing).
export function usableStorage(win) {
  try {
    const storage = win.localStorage;
    if (!storage) return null;
    const probe = `${kPrefix}probe`;
    storage.setItem(probe, '1');
    storage.removeItem(probe);
    return storage;
  } catch (e) {
    return null;
  }
}

// Whether IndexedDB can be opened at all. Where site data is blocked, the
// property itself may throw (Chromium) or open() may fail (Firefox).
export function hasIndexedDb(win) {
  try {
    return !!win.indexedDB;
  } catch (e) {
    return false;
  }
}

export class Settings {
  // `storage`: a Storage or null (memory only); `search`: the address's
  // query ("?a=1&b=2"); `target`: where "storage" events of other tabs
  // arrive (the window), or null.
  constructor({storage = null, search = '', target = null} = {}) {
    this.storage = storage;
    this.memory = new Map();
    this.address = new Map(new URLSearchParams(search));
    this.listeners = [];
    this.moveOldNames();
    if (target && target.addEventListener) {
      target.addEventListener('storage', (event) => {
        if (event.key === null || event.key.startsWith(kPrefix)) {
          this.tell(event.key ? event.key.slice(kPrefix.length) : null, true);
        }
      });
    }
  }

  // Whether what is set now is kept for the next visit.
  get kept() {
    return this.storage !== null;
  }

  // The text of setting `name`, or null when none is given.
  get(name) {
    if (this.memory.has(name)) return this.memory.get(name);
    if (this.address.has(name)) return this.address.get(name);
    return this.read(name);
  }

  // Whether the value of `name` comes from the address (for the adult page
  // to say that the address decides it).
  fromAddress(name) {
    return !this.memory.has(name) && this.address.has(name);
  }

  set(name, value) {
    const text = String(value);
    this.memory.set(name, text);
    if (this.storage) {
      try {
        this.storage.setItem(kPrefix + name, text);
      } catch (e) {
        this.storage = null;  // refused from now on (storage full): memory only
      }
    }
    this.tell(name);
  }

  // Forgets the device's own value of `name` (the address's still holds).
  remove(name) {
    this.memory.delete(name);
    if (this.storage) {
      try {
        this.storage.removeItem(kPrefix + name);
      } catch (e) {}
    }
    this.tell(name);
  }

  // The value of `name` if it is one of `values`, else `fallback`.
  choice(name, values, fallback) {
    const value = this.get(name);
    return values.includes(value) ? value : fallback;
  }

  // A yes-or-no setting: "1", "si", "on", "true" or "0", "no", "off",
  // "false"; anything else is `fallback`.
  flag(name, fallback) {
    const value = (this.get(name) || '').toLowerCase();
    if (kTrue.includes(value)) return true;
    if (kFalse.includes(value)) return false;
    return fallback;
  }

  setFlag(name, on) {
    this.set(name, on ? 'si' : 'no');
  }

  // Calls `listener(name, elsewhere)` after each change of a setting:
  // `elsewhere` when another tab of this site made it (`name` null when it
  // cleared them all).
  watch(listener) {
    this.listeners.push(listener);
  }

  read(name) {
    if (!this.storage) return null;
    try {
      return this.storage.getItem(kPrefix + name);
    } catch (e) {
      return null;
    }
  }

  tell(name, elsewhere = false) {
    for (const listener of this.listeners) listener(name, elsewhere);
  }

  moveOldNames() {
    if (!this.storage) return;
    for (const [name, old] of Object.entries(kOldNames)) {
      try {
        const value = this.storage.getItem(old.key);
        if (value === null) continue;
        if (this.storage.getItem(kPrefix + name) === null && old.values[value]) {
          this.storage.setItem(kPrefix + name, old.values[value]);
        }
        this.storage.removeItem(old.key);
      } catch (e) {}
    }
  }
}

// The page's one store: this browser's storage if it may keep anything,
// and this page's address.
export function openSettings(win = window) {
  return new Settings({storage: usableStorage(win), search: win.location.search, target: win});
}
