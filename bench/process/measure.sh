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
# What any static program pays before main: the C library's start-up.
echo 'int main(void) { return 0; }' >"$work/empty.c"
cc -O2 -static "$work/empty.c" -o "$work/empty"

floor=$(instructions "$work/floor")
run=$(instructions "$exe")
empty=$(instructions "$work/empty")
awk -v r="$run" -v f="$floor" -v e="$empty" 'BEGIN {
  printf "instructions: run %d, floor %d, ratio %.2fx (target 1.5x); an empty static program %d\n", r, f, r / f, e }'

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
# Alternated, so drift in the machine's load falls on both alike.
times = {True: [], False: []}
for _ in range(200):
    for plain in (True, False):
        t = time.perf_counter(); run(plain); times[plain].append(time.perf_counter() - t)
def spread(samples):
    q = statistics.quantiles([s * 1000 for s in samples], n=4)
    return f"median {q[1]:.2f} ms (quartiles {q[0]:.2f} to {q[2]:.2f})"
extra = statistics.median(times[False]) - statistics.median(times[True])
print(f"wall time, 200 runs each: plain {spread(times[True])}; terminal {spread(times[False])}; "
      f"extra {extra * 1000:+.2f} ms")
PY
