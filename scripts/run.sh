#!/bin/sh
# Installs what is missing, builds and starts Quillmar.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec build/quillmar "$@"
