// The CPU time the processes have spent, in the kernel's ticks (100 a
// second), from /proc: a process that has ended counts nothing.
import {readFileSync} from 'node:fs';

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
