// A PulseAudio server of the tests' or the benchmark's own, with a null
// output, for the browsers started after it (as on a desktop, where their audio goes
// through a sound server): its runtime folder in a temporary folder, its
// address in this process's environment, which the browsers inherit.
import {spawn, spawnSync} from 'node:child_process';
import {chmodSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// Gives {stop()} once the server answers, or null where there is none.
export async function startSoundServer() {
  if (spawnSync('sh', ['-c', 'command -v pulseaudio && command -v pactl']).status !== 0) return null;
  const dir = mkdtempSync(join(tmpdir(), 'cuerpo-pulse-'));
  chmodSync(dir, 0o700);
  const env = {...process.env, XDG_RUNTIME_DIR: dir, PULSE_RUNTIME_PATH: join(dir, 'pulse'), HOME: dir};
  const server = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
    '--disallow-exit', '-L', 'module-null-sink sink_name=null', '-L', 'module-native-protocol-unix auth-anonymous=1'],
  {env, stdio: 'ignore'});
  for (let i = 0; i < 100; ++i) {
    if (spawnSync('pactl', ['info'], {env, stdio: 'ignore'}).status === 0) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  const before = process.env.PULSE_SERVER;
  process.env.PULSE_SERVER = `unix:${join(dir, 'pulse', 'native')}`;
  return {
    async stop() {
      if (before === undefined) {
        delete process.env.PULSE_SERVER;
      } else {
        process.env.PULSE_SERVER = before;
      }
      server.kill();
      await new Promise((r) => server.once('exit', r));
      rmSync(dir, {recursive: true, force: true});
    },
  };
}
