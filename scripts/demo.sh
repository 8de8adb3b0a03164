#!/bin/sh
# Starts Quillmar together with a simulated car: a K-Line adapter (or an ELM327 with "elm") with the units
# of the scenario files given (a January 5.1 engine unit when none is given), on a pseudo-terminal mapped
# to COM1. The simulator stops when Quillmar exits.
#   scripts/demo.sh [kline|elm] [scenario files...]
# The simulator's test keys (sim/scenarios/seedkey.cfg) go to the data folder's INI/seedkey.cfg when
# there is none yet; a key file of the user's is left as it is.
# QUILLMAR_HOME chooses the program's data folder (default: the build folder, beside the program);
# QUILLMAR_SIM_PORT the port number (default 1).
set -eu
cd "$(dirname "$0")/.."

mode="${1:-kline}"
[ $# -gt 0 ] && shift
case "$mode" in kline|elm) ;; *) echo "usage: scripts/demo.sh [kline|elm] [scenario files...]" >&2; exit 2 ;; esac
port="${QUILLMAR_SIM_PORT:-1}"

scripts/setup.sh
scripts/build.sh build

home="${QUILLMAR_HOME:-$PWD/build}"
link="${TMPDIR:-/tmp}/quillmar-sim-$(id -u)"
mkdir -p "$home/INI"
cfg="$home/INI/comports.cfg"
# Map the port to the simulator, keeping every other mapping of the file.
tmp="$cfg.tmp.$$"
{ [ -f "$cfg" ] && grep -v "^COM$port=" "$cfg" || true; echo "COM$port=$link"; } >"$tmp"
mv "$tmp" "$cfg"

if [ -f "$home/INI/seedkey.cfg" ]; then
    cmp -s sim/scenarios/seedkey.cfg "$home/INI/seedkey.cfg" ||
        echo "demo: $home/INI/seedkey.cfg is kept; units behind security access need the lines of sim/scenarios/seedkey.cfg"
else
    cp sim/scenarios/seedkey.cfg "$home/INI/seedkey.cfg"
fi

[ $# -eq 0 ] && set -- sim/scenarios/january51.txt
scenarios=""
for s in "$@"; do scenarios="$scenarios --scenario $s"; done
# shellcheck disable=SC2086
build/quillmar-sim --mode "$mode" $scenarios --link "$link" --line-speed </dev/null >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT INT TERM

tries=0
until [ -L "$link" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 50 ] || ! kill -0 "$sim" 2>/dev/null; then
        echo "demo: the simulator did not start" >&2
        exit 1
    fi
    sleep 0.1
done
echo "demo: COM$port -> $link ($mode simulator: $*)"
QUILLMAR_HOME="$home" build/quillmar
