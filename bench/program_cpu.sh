#!/bin/sh
# The whole program's CPU while it polls the simulator at full line rate (10400-baud byte times, P2 25 ms,
# a request every 100 ms, P3 55 ms) on one page of the January 5.1 E2 engine window.
#   bench/program_cpu.sh [list|graph] [SECONDS] [BUILD-FOLDER]
# Prints the process's CPU time as a share of one core (utime+stime from /proc, so other load on the machine
# does not count), each thread's share, and the requests the simulator answered per second.
# Draws on a virtual X server (Xvfb) when one is installed, else off screen; QUILLMAR_CPU_OFFSCREEN=1 forces
# off screen.
set -eu
cd "$(dirname "$0")/.."
page="${1:-list}"
seconds="${2:-60}"
build="${3:-build}"
cmake --build "$build" --target quillmar-sim quillmar-cpu-run >/dev/null

work="$(mktemp -d)"
link="$work/line"
sim=""
prog=""
xvfb=""
cleanup() {
    for p in $prog $sim $xvfb; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

mkdir -p "$work/home/INI"
echo "COM1=$link" >"$work/home/INI/comports.cfg"
mkfifo "$work/control"
"$build/quillmar-sim" --scenario sim/scenarios/january51.txt --link "$link" --line-speed --p2 25 \
    --control "$work/control" </dev/null >"$work/sim.out" &
sim=$!
exec 3<>"$work/control" # held open so that the simulator never sees the end of its control input
tries=0
until [ -L "$link" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 50 ] && kill -0 "$sim" 2>/dev/null || { echo "program_cpu: the simulator did not start" >&2; exit 1; }
    sleep 0.1
done

display="offscreen"
if [ "${QUILLMAR_CPU_OFFSCREEN:-}" != 1 ] && command -v Xvfb >/dev/null; then
    n=90
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    export DISPLAY=":$n" QT_QPA_PLATFORM=xcb
    display="Xvfb :$n"
else
    export QT_QPA_PLATFORM=offscreen
fi

QUILLMAR_HOME="$work/home" "$build/bench/quillmar-cpu-run" "$page" >"$work/prog.out" 2>"$work/prog.err" &
prog=$!
tries=0
until grep -q '^ready$' "$work/prog.out"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$prog" 2>/dev/null; then
        echo "program_cpu: the program did not reach live data" >&2
        cat "$work/prog.err" >&2
        exit 1
    fi
    sleep 0.1
done
sleep 5 # settle: fonts, caches, the first chart scales

hz=$(getconf CLK_TCK)
# pid -> "name utime+stime" in ticks for the process and each thread
ticks() { sed -E 's/^[0-9]+ \((.*)\) (.*)$/\2/' "$1" | awk '{print $12 + $13}'; }
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "$1"; }
name() { sed -E 's/^[0-9]+ \((.*)\) .*$/\1/' "$1"; }
snapshot() {
    ticks "/proc/$prog/stat" >"$work/$1.proc"
    : >"$work/$1.tasks"
    for t in /proc/$prog/task/*; do
        echo "$(basename "$t") $(ticks "$t/stat") $(switches "$t/status") $(name "$t/stat")" >>"$work/$1.tasks"
    done
}
frames() { echo stats >&3; sleep 0.3; grep -o 'frames [0-9]*' "$work/sim.out" | tail -1 | cut -d' ' -f2; }

f0=$(frames)
snapshot start
t0=$(date +%s.%N)
sleep "$seconds"
snapshot end
t1=$(date +%s.%N)
f1=$(frames)
load=$(cut -d' ' -f1-3 /proc/loadavg)

awk -v hz="$hz" -v t0="$t0" -v t1="$t1" -v page="$page" -v display="$display" -v f0="$f0" -v f1="$f1" \
    -v load="$load" -v a="$(cat "$work/start.proc")" -v b="$(cat "$work/end.proc")" '
BEGIN {
    wall = t1 - t0
    printf "page %s, %s, %.0f s, load average %s\n", page, display, wall, load
    if (f0 != "" && f1 != "") printf "requests answered: %.2f per second\n", (f1 - f0) / wall
    printf "process: %.2f %% of one core\n", 100 * (b - a) / hz / wall
}' </dev/null
# per thread, by thread id (threads that came or went during the run are left out): CPU and how often it
# went to sleep and was woken again
awk -v hz="$hz" -v pid="$prog" -v wall="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" '
NR == FNR { start[$1] = $2; wakes[$1] = $3; next }
($1 in start) { d = $2 - start[$1]; name = $1 == pid ? "GUI" : $4; for (i = 5; i <= NF; ++i) name = name " " $i
                if (d > 0) printf "  %-8s %-20s %6.2f %%  %6.1f wakes/s\n", $1, name, 100 * d / hz / wall,
                                  ($3 - wakes[$1]) / wall }' \
    "$work/start.tasks" "$work/end.tasks"
