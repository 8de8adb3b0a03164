#!/bin/sh
# Configures and builds into the given folder (default: build) with optional extra CMake arguments.
# QUILLMAR_TARGETS: the targets to build (default: everything).
set -eu
cd "$(dirname "$0")/.."
dir="${1:-build}"
[ $# -gt 0 ] && shift
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
# shellcheck disable=SC2086
cmake --build "$dir" ${QUILLMAR_TARGETS:+--target $QUILLMAR_TARGETS} -- -j"$(nproc)"
