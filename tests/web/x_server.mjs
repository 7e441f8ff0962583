// A private X server (Xvfb) for the engines that need a window: as
// tests/xvfb/xvfb_lib.sh starts them, the server picks a free display
// number itself and tells it when it is ready.
import {spawn} from 'node:child_process';

export async function startXvfb({width = 2560, height = 1600} = {}) {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp',
                                '-noreset'],
                       {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
  // Ended with this process too, however it ends.
  const endWithUs = () => server.kill();
  process.on('exit', endWithUs);
  server.on('exit', () => process.off('exit', endWithUs));
  let log = '';
  server.stderr.on('data', (d) => (log += d));
  const display = await new Promise((resolve, reject) => {
    let told = '';
    const timer = setTimeout(() => reject(new Error(`Xvfb did not start in 10 s: ${log}`)), 10000);
    server.stdio[3].on('data', (d) => {
      told += d;
      if (!told.includes('\n')) return;
      clearTimeout(timer);
      resolve(`:${told.trim()}`);
    });
    server.on('error', (e) => {
      clearTimeout(timer);
      reject(new Error(`Xvfb: ${e.message}`));
    });
    server.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`Xvfb ended (${code}): ${log}`));
    });
  });
  return {
    display,
    close() {
      if (server.exitCode !== null) return Promise.resolve();
      return new Promise((resolve) => {
        server.on('exit', resolve);
        server.kill();
      });
    },
  };
}
