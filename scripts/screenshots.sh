#!/bin/sh
# Takes the README's pictures (docs/screenshots/) from the running program: the January 5.1 E2 engine unit,
# the Autoliv ACU3 airbag unit, the APS-6 immobilizer, the Panasonic climate unit, the Kalina Norma and
# Priora electropackages, the Priora wiper and light unit and the two power-steering units of the simulator
# behind a K-Line adapter on COM1, the Kalina Lux electropackage (whose addresses those units use too) of a
# second simulator on COM2, then the Takata airbag window (which talks to no unit), in a fresh data folder,
# drawn off screen.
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
luxlink="${TMPDIR:-/tmp}/quillmar-sim-shots-lux-$$"
sim=""
luxsim=""
cleanup() {
    for p in $sim $luxsim; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    rm -rf "$home"
}
trap cleanup EXIT INT TERM

mkdir -p "$home/INI"
printf 'COM1=%s\nCOM2=%s\n' "$link" "$luxlink" >"$home/INI/comports.cfg"
build/quillmar-sim --scenario sim/scenarios/january51.txt --scenario sim/scenarios/acu3.txt \
    --scenario sim/scenarios/climate22.txt --scenario sim/scenarios/kalina_norma.txt \
    --scenario sim/scenarios/aps6.txt --scenario sim/scenarios/buso.txt --scenario sim/scenarios/mando.txt \
    --scenario sim/scenarios/emur.txt \
    --scenario sim/scenarios/priora_ep.txt \
    --link "$link" --line-speed </dev/null >/dev/null &
sim=$!
build/quillmar-sim --scenario sim/scenarios/kalina_lux.txt --link "$luxlink" --line-speed </dev/null >/dev/null &
luxsim=$!
for pair in "$sim:$link" "$luxsim:$luxlink"; do
    pid="${pair%%:*}"
    path="${pair#*:}"
    tries=0
    until [ -L "$path" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 50 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "screenshots: the simulator did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
done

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
