// The adult's recordings on this device: one WAV clip per line and
// language, in IndexedDB (database "cuerpo-voz", store "clips", key
// "LANGUAGE:LINE"). The service worker keeps only its own caches, so the
// clips stay through every update of the game. Where the browser refuses
// storage, the clips live in memory for the visit.
const kDatabase = 'cuerpo-voz';
const kStore = 'clips';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

export class Recordings {
  // `indexedDB`: the browser's, or null (memory only).
  constructor(indexedDB) {
    this.memory = new Map();
    this.database = null;
    this.opening = indexedDB ? this.open(indexedDB) : Promise.resolve(null);
  }

  async open(indexedDB) {
    try {
      const r = indexedDB.open(kDatabase, 1);
      r.onupgradeneeded = () => r.result.createObjectStore(kStore);
      this.database = await request(r);
    } catch (e) {
      this.database = null;  // refused (site data blocked, private browsing): memory only
    }
    return this.database;
  }

  // Whether the clips are kept for the next visit.
  async kept() {
    return (await this.opening) !== null;
  }

  async transaction(mode) {
    const database = await this.opening;
    return database ? database.transaction(kStore, mode).objectStore(kStore) : null;
  }

  // The clips of `language`: a Map of line id to WAV bytes.
  async all(language) {
    const clips = new Map();
    const store = await this.transaction('readonly');
    if (store) {
      const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
      keys.forEach((key, i) => {
        const [lang, id] = String(key).split(':');
        if (lang === language) clips.set(id, new Uint8Array(values[i]));
      });
    }
    for (const [key, bytes] of this.memory) {
      const [lang, id] = key.split(':');
      if (lang === language) clips.set(id, bytes);
    }
    return clips;
  }

  async put(language, id, bytes) {
    const store = await this.transaction('readwrite');
    if (!store) {
      this.memory.set(`${language}:${id}`, bytes);
      return;
    }
    await request(store.put(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
                            `${language}:${id}`));
  }

  async remove(language, id) {
    this.memory.delete(`${language}:${id}`);
    const store = await this.transaction('readwrite');
    if (store) await request(store.delete(`${language}:${id}`));
  }

  // Puts every clip of `clips` (Map of id to bytes) at once: all or none.
  async putAll(language, clips) {
    const database = await this.opening;
    if (!database) {
      for (const [id, bytes] of clips) this.memory.set(`${language}:${id}`, bytes);
      return;
    }
    const t = database.transaction(kStore, 'readwrite');
    const store = t.objectStore(kStore);
    for (const [id, bytes] of clips) {
      store.put(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), `${language}:${id}`);
    }
    await new Promise((resolve, reject) => {
      t.oncomplete = resolve;
      t.onerror = () => reject(t.error);
      t.onabort = () => reject(t.error);
    });
  }
}

// The browser's IndexedDB, or null where reading it throws (site data
// blocked in some engines).
export function browserIndexedDb() {
  try {
    return window.indexedDB || null;
  } catch (e) {
    return null;
  }
}
