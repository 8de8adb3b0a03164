#!/bin/sh
# Builds the libFuzzer targets (build-fuzz, clang 14, AddressSanitizer + UBSan) and runs each one from
# its seed corpus for a bounded time, QUILLMAR_FUZZ_JOBS targets at a time (default: one per core).
# Fails when a target finds a fault; the input that shows it is left in build-fuzz/findings/. Seeds are
# only read: new inputs go to a scratch folder.
#   fuzz/run.sh [target...]          (default: every fuzz/*_fuzz.cpp)
# QUILLMAR_FUZZ_SECONDS: time per target (default 30).
# QUILLMAR_FUZZ_BUILD: an existing clang build with QUILLMAR_FUZZ=ON and QUILLMAR_SANITIZE=address to build
# and run the targets in (CI's sanitizer build); by default build-fuzz, configured here.
set -eu
cd "$(dirname "$0")/.."

export QUILLMAR_FUZZ_SECONDS="${QUILLMAR_FUZZ_SECONDS:-30}"
jobs="${QUILLMAR_FUZZ_JOBS:-$(nproc)}"
build="${QUILLMAR_FUZZ_BUILD:-build-fuzz}"

if [ -z "${QUILLMAR_FUZZ_BUILD:-}" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DQUILLMAR_FUZZ=ON -DQUILLMAR_SANITIZE=address \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
scripts/timed.sh "fuzz build" cmake --build "$build" --target fuzz_all -- -j"$(nproc)"

if [ $# -gt 0 ]; then
    targets="$*"
else
    targets=$(for f in fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done)
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
findings="$build/findings"
mkdir -p "$findings"
rm -f "$build"/fuzz_*.cov
built=""
for t in $targets; do
    if grep -qx "$t" "$build/fuzz/targets.txt"; then
        built="$built $t"
    else
        echo "fuzz: $t not built: its code is not in the tree yet"
    fi
done
status=0
# shellcheck disable=SC2086
printf '%s\n' $built | xargs -r -P "$jobs" -n 1 fuzz/run_target.sh "$build" || status=$?
summary=""
for t in $built; do
    [ -f "$build/fuzz_$t.cov" ] && summary="$summary$t: cov $(cat "$build/fuzz_$t.cov")\n"
done
printf 'fuzz: covered edges\n%b' "$summary"
if [ "$status" -ne 0 ]; then
    echo "fuzz: a target found a fault; the input is in $findings/" >&2
    exit 1
fi
