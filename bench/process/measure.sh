#!/usr/bin/env bash
# The whole passing run as a process, in instructions (callgrind: stable on
# a noisy machine), against the floor for this job: a static program that
# only writes the same bytes to stderr. Then terminal mode against plain
# mode, in wall time.
#   bench/process/measure.sh [path/to/nuvrel_null_fluid_checks]
set -euo pipefail
exe=${1:-build/nuvrel_null_fluid_checks}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$exe" 2>"$work/stderr.txt" || { echo "the run did not pass"; exit 1; }

# The floor: the same bytes, one write, nothing else.
{
  echo '#include <unistd.h>'
  printf 'static const char bytes[] = "'
  od -An -v -tx1 "$work/stderr.txt" | tr -d ' \n' | sed 's/\(..\)/\\x\1/g'
  echo '";'
  echo 'int main(void) { (void)!write(2, bytes, sizeof bytes - 1); return 0; }'
} >"$work/floor.c"
cc -O2 -static "$work/floor.c" -o "$work/floor"
cmp <("$work/floor" 2>&1) "$work/stderr.txt"

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
floor=$(instructions "$work/floor")
run=$(instructions "$exe")
awk -v r="$run" -v f="$floor" 'BEGIN {
  printf "instructions: run %d, floor %d, ratio %.2fx (target 1.5x)\n", r, f, r / f }'

# Terminal mode draws its progress on a thread; it must not make the run wait.
python3 - "$exe" <<'PY'
import os, pty, statistics, sys, time
exe = sys.argv[1]
# Both modes start the same way, under a pseudo-terminal; plain mode points
# stderr elsewhere, so only the mode differs.
def run(plain):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm"
        if plain:
            devnull = os.open(os.devnull, os.O_WRONLY)
            os.dup2(devnull, 2)
        os.execv(exe, [exe])
    while True:
        try:
            if not os.read(fd, 4096): break
        except OSError:
            break
    os.waitpid(pid, 0)
    os.close(fd)
def median_ms(plain, n=200):
    times = []
    for _ in range(n):
        t = time.perf_counter(); run(plain); times.append(time.perf_counter() - t)
    return statistics.median(times) * 1000
p, t = median_ms(True), median_ms(False)
print(f"wall time, median of 200: plain {p:.2f} ms, terminal {t:.2f} ms, extra {t - p:+.2f} ms")
PY
