// Processes and the CPU time they spend, from /proc, for the benchmarks.
import {readFileSync, readdirSync} from 'node:fs';

// Every process under `root` (not `root` itself), by pid, with its
// command's name.
export function descendantsOf(root) {
  const children = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(pid));
    } catch {}
  }
  const all = [];
  const walk = (pid) => {
    for (const c of children.get(pid) || []) {
      let name = '';
      try {
        name = readFileSync(`/proc/${c}/comm`, 'utf8').trim();
      } catch {}
      all.push({pid: c, name});
      walk(c);
    }
  };
  walk(root);
  return all;
}

// The CPU time the processes have spent, in the kernel's ticks (100 a
// second): a process that has ended counts nothing.

export function cpuTicks(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch {}
  }
  return ticks;
}
