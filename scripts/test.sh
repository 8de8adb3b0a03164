#!/bin/sh
# Installs what is missing, builds and runs every test.
set -eu
cd "$(dirname "$0")/.."
scripts/timed.sh setup scripts/setup.sh
scripts/timed.sh build scripts/build.sh build
cd build && ../scripts/timed.sh tests ctest --output-on-failure -j"$(nproc)"
