#!/bin/sh
# Runs one built fuzz target from its seed corpus for QUILLMAR_FUZZ_SECONDS (fuzz/run.sh starts it):
#   fuzz/run_target.sh BUILD_FOLDER TARGET
set -eu
build=$1
t=$2
seconds="${QUILLMAR_FUZZ_SECONDS:-30}"
findings="$build/findings"
scratch="$build/scratch/$t"
rm -rf "$scratch"
mkdir -p "$scratch" "$findings"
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
echo "$cov" >"$build/fuzz_$t.cov"
echo "fuzz: $t done, cov $cov"
