#!/bin/sh
# Installs what is missing, builds and starts Quillmar.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "Quillmar is a windowed program: start it in a graphical session (no DISPLAY or WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
scripts/setup.sh
scripts/build.sh build
exec build/quillmar "$@"
