#!/bin/sh
# The whole program's CPU while it polls the simulator at full line rate (10400-baud byte times, P2 25 ms,
# a request every 100 ms, P3 55 ms) on one page of the January 5.1 E2 engine window, or on the Mando
# power-steering window (whose cycle is shorter than the least request interval: it polls at that pace).
#   bench/program_cpu.sh [list|graph|mando] [SECONDS] [BUILD-FOLDER]
# Prints the process's CPU time as a share of one core (utime+stime from /proc, so other load on the machine
# does not count), each thread's share, and the requests the simulator answered per second beside the
# most the line can carry.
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
p2=25 # the unit's answer delay, ms
p3=55 # the pause before the next request, ms: the program's default P3
scenario=sim/scenarios/january51.txt
[ "$page" = mando ] && scenario=sim/scenarios/mando.txt
"$build/quillmar-sim" --scenario "$scenario" --link "$link" --line-speed --p2 "$p2" \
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
# The simulator's counters at this moment: "TIME BYTES-OUT FRAMES". The time is taken when the request goes
# out, and the counters are read from the answer to that very request, so that the counts and the time
# between two readings cover the same interval.
counters() {
    before=$(grep -c '^in ' "$work/sim.out" || true)
    when=$(date +%s.%N)
    echo stats >&3
    tries=0
    until [ "$(grep -c '^in ' "$work/sim.out" || true)" -gt "$before" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || { echo "$when"; return; }
        sleep 0.02
    done
    echo "$when $(grep '^in ' "$work/sim.out" | tail -1 | awk '{ print $4, $6 }')"
}

# The line's share for one stretch between two counter readings, in per cent ("" when nothing came).
share() {
    awk -v c0="$1" -v c1="$2" -v p2="$p2" -v p3="$p3" 'BEGIN {
        n0 = split(c0, s0, " "); n1 = split(c1, s1, " ")
        if (n0 == 3 && n1 == 3 && s1[3] > s0[3]) {
            frames = s1[3] - s0[3]
            printf "%.1f", 100 * frames / (s1[1] - s0[1]) * (p2 + p3 + 0.96 * (s1[2] - s0[2]) / frames) / 1000
        }
    }'
}

c0=$(counters)
snapshot start
t0=$(date +%s.%N)
# GUI CPU per answered request between two counter readings, from the GUI thread's ticks at each.
guiPerRequest() {
    awk -v c0="$1" -v c1="$2" -v g0="$3" -v g1="$4" -v hz="$hz" 'BEGIN {
        n0 = split(c0, s0, " "); n1 = split(c1, s1, " ")
        if (n0 == 3 && n1 == 3 && s1[3] > s0[3])
            printf "%.2f", 1000 * (g1 - g0) / hz / (s1[3] - s0[3])
    }'
}
# A run of more than a minute says the share of each whole minute as it ends, and the GUI thread's CPU
# per answered request in it (the list page's x-y plot gains a point with each answer).
left="$seconds"
minute=0
last="$c0"
lastGui=$(ticks "/proc/$prog/task/$prog/stat")
while [ "$left" -ge 60 ]; do
    sleep 60
    left=$((left - 60))
    minute=$((minute + 1))
    now=$(counters)
    gui=$(ticks "/proc/$prog/task/$prog/stat")
    echo "minute $minute: $(share "$last" "$now") % of the line, GUI $(guiPerRequest "$last" "$now" "$lastGui" "$gui") ms per request"
    last="$now"
    lastGui="$gui"
done
sleep "$left"
snapshot end
t1=$(date +%s.%N)
c1=$(counters)
load=$(cut -d' ' -f1-3 /proc/loadavg)

# The line's capacity: each exchange holds the line for its bytes (request with its echo, then the answer,
# 0.96 ms each at 10400 baud) and the unit's answer delay P2, and the next request waits P3 after it.
awk -v hz="$hz" -v t0="$t0" -v t1="$t1" -v page="$page" -v display="$display" -v c0="$c0" -v c1="$c1" \
    -v load="$load" -v a="$(cat "$work/start.proc")" -v b="$(cat "$work/end.proc")" -v p2="$p2" -v p3="$p3" '
BEGIN {
    wall = t1 - t0
    printf "page %s, %s, %.0f s, load average %s\n", page, display, wall, load
    n0 = split(c0, s0, " "); n1 = split(c1, s1, " ")
    if (n0 == 3 && n1 == 3 && s1[3] > s0[3]) {
        frames = s1[3] - s0[3]
        rate = frames / (s1[1] - s0[1])
        capacity = 1000 / (p2 + p3 + 0.96 * (s1[2] - s0[2]) / frames)
        printf "requests answered: %.2f per second, %.1f %% of the %.2f the line carries\n", rate,
               100 * rate / capacity, capacity
    }
    printf "process: %.2f %% of one core\n", 100 * (b - a) / hz / wall
}' </dev/null
# per thread, by thread id (threads that came or went during the run are left out): CPU and how often it
# went to sleep and was woken again, and per answered request the GUI thread's CPU (each answer is one
# refresh of the page with its queued events and paint) and each thread's wakes
rate=$(awk -v c0="$c0" -v c1="$c1" 'BEGIN { n0 = split(c0, s0, " "); n1 = split(c1, s1, " ")
    print (n0 == 3 && n1 == 3 && s1[1] > s0[1]) ? (s1[3] - s0[3]) / (s1[1] - s0[1]) : 0 }')
awk -v hz="$hz" -v pid="$prog" -v rate="$rate" -v wall="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" '
NR == FNR { start[$1] = $2; wakes[$1] = $3; next }
($1 in start) { d = $2 - start[$1]; name = $1 == pid ? "GUI" : $4; for (i = 5; i <= NF; ++i) name = name " " $i
                if (d > 0) printf "  %-8s %-20s %6.2f %%  %6.1f wakes/s  %5.2f wakes/request\n", $1, name,
                                  100 * d / hz / wall, ($3 - wakes[$1]) / wall,
                                  (rate > 0 ? ($3 - wakes[$1]) / wall / rate : 0)
                if ($1 == pid && rate > 0) gui = 1000 * d / hz / wall / rate }
END { if (gui > 0) printf "GUI thread: %.2f ms of CPU per answered request\n", gui }' \
    "$work/start.tasks" "$work/end.tasks"
