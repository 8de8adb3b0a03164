#!/bin/sh
# Builds the libFuzzer targets (build-fuzz, clang 14, AddressSanitizer + UBSan) and runs each one from
# its seed corpus for a bounded time. Fails on the first finding; the input that shows it is left in
# build-fuzz/findings/. Seeds are only read: new inputs go to a scratch folder.
#   fuzz/run.sh [target...]          (default: every fuzz/*_fuzz.cpp)
# QUILLMAR_FUZZ_SECONDS: time per target (default 30).
set -eu
cd "$(dirname "$0")/.."

seconds="${QUILLMAR_FUZZ_SECONDS:-30}"
build=build-fuzz

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DQUILLMAR_FUZZ=ON -DQUILLMAR_SANITIZE=address \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all -- -j"${QUILLMAR_FUZZ_JOBS:-3}"

if [ $# -gt 0 ]; then
    targets="$*"
else
    targets=$(for f in fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done)
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
findings="$build/findings"
mkdir -p "$findings"
summary=""
for t in $targets; do
    if ! grep -qx "$t" "$build/fuzz/targets.txt"; then
        echo "fuzz: $t not built: its code is not in the tree yet"
        continue
    fi
    scratch="$build/scratch/$t"
    rm -rf "$scratch"
    mkdir -p "$scratch"
    log="$build/fuzz_$t.log"
    echo "fuzz: $t for ${seconds} s"
    # fuzz/<target>.options: extra libFuzzer flags of one target.
    options=""
    [ -f "fuzz/$t.options" ] && options=$(cat "fuzz/$t.options")
    # shellcheck disable=SC2086
    if ! "$build/fuzz/fuzz_$t" $options -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/$t-" "$scratch" "fuzz/corpus/$t" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "fuzz: $t found a fault; the input is in $findings/" >&2
        exit 1
    fi
    cov=$(grep -o 'DONE *cov: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    summary="$summary$t: cov $cov\n"
done
printf 'fuzz: covered edges\n%b' "$summary"
