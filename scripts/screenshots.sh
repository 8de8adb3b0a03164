#!/bin/sh
# Takes the README's pictures (docs/screenshots/) from the running program: the January 5.1 E2 engine unit,
# the Autoliv ACU3 airbag unit, the APS-6 immobilizer, the Panasonic climate unit, the Kalina Norma and
# Priora electropackages, the Priora wiper and light unit, the two power-steering units and the ABS 8.1 of
# the simulator behind a K-Line adapter on COM1 (the APS-6.1 immobilizer on COM2, the Kalina Lux
# electropackage on COM3: both use addresses of those units too), then the Takata airbag window (which talks
# to no unit), in a fresh data folder, drawn off screen.
#   scripts/screenshots.sh [--smallest] [folder]
# --smallest draws each window at the smallest size it allows (for checking; not used by the README).
# QUILLMAR_SCREENSHOTS_X=1 draws them on a virtual X server (Xvfb) instead of off screen.
# QUILLMAR_SCREENSHOTS_SCREEN=WxH sets the screen (default 1024x768, the width the windows are designed for;
# the unit windows and editors scale with the screen's width).
set -eu
cd "$(dirname "$0")/.."

smallest=""
if [ "${1:-}" = "--smallest" ]; then smallest="--smallest"; shift; fi
out="${1:-docs/screenshots}"

scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target quillmar-sim quillmar-screenshots >/dev/null

home="$(mktemp -d)"
link="${TMPDIR:-/tmp}/quillmar-sim-shots-$$"
link2="${link}-2"
link3="${link}-3"
sims=""
cleanup() {
    for pid in $sims; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$home"
}
trap cleanup EXIT INT TERM

# Starts a simulator on a link with the scenarios given and waits for its link.
simulator() {
    at="$1"
    shift
    build/quillmar-sim "$@" --link "$at" --line-speed </dev/null >/dev/null &
    pid=$!
    sims="$sims $pid"
    tries=0
    until [ -L "$at" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 50 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "screenshots: the simulator did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
}

mkdir -p "$home/INI"
printf 'COM1=%s\nCOM2=%s\nCOM3=%s\n' "$link" "$link2" "$link3" >"$home/INI/comports.cfg"
simulator "$link" --scenario sim/scenarios/january51.txt --scenario sim/scenarios/acu3.txt \
    --scenario sim/scenarios/climate22.txt --scenario sim/scenarios/kalina_norma.txt \
    --scenario sim/scenarios/aps6.txt --scenario sim/scenarios/buso.txt --scenario sim/scenarios/mando.txt \
    --scenario sim/scenarios/emur.txt \
    --scenario sim/scenarios/priora_ep.txt --scenario sim/scenarios/abs81.txt
# The APS-6.1 answers at the APS-6's address: its own car on COM2.
simulator "$link2" --scenario sim/scenarios/aps61.txt
# The Kalina Lux electropackage answers at the immobilizer's and other units' addresses: its own car on COM3.
simulator "$link3" --scenario sim/scenarios/kalina_lux.txt

screen="${QUILLMAR_SCREENSHOTS_SCREEN:-1024x768}"
width="${screen%x*}"
height="${screen#*x}"
case "$width$height" in
    *[!0-9]* | "") echo "screenshots: QUILLMAR_SCREENSHOTS_SCREEN must be WIDTHxHEIGHT" >&2; exit 2 ;;
esac

mkdir -p "$out"
if [ "${QUILLMAR_SCREENSHOTS_X:-}" = 1 ]; then
    command -v xvfb-run >/dev/null || {
        [ "$(id -u)" -ne 0 ] && SUDO=sudo || SUDO=""
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends xvfb >/dev/null
    }
    QUILLMAR_HOME="$home" xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
        build/quillmar-screenshots "$out" $smallest
else
    printf '{"screens": [{"name": "screen", "x": 0, "y": 0, "width": %s, "height": %s}]}\n' \
        "$width" "$height" >"$home/screen.json"
    QUILLMAR_HOME="$home" QT_QPA_PLATFORM="offscreen:configfile=$home/screen.json" \
        build/quillmar-screenshots "$out" $smallest
fi
