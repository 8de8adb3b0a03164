#!/bin/sh
# Installs the Debian packages Quillmar needs to build, run and test.
# Quiet and quick when everything is already there.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools \
libgl-dev libxkbcommon-dev libgtest-dev libgmock-dev libbenchmark-dev \
clang-14 clang-format-14 libclang-rt-14-dev fonts-dseg fonts-dejavu-core fonts-liberation2 xauth qt6-translations-l10n \
ccache lld"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
