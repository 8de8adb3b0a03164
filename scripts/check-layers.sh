#!/bin/sh
# Fails when a file includes from a folder that stands above its own in the layer list of the README's
# "Layout": a folder uses only the folders listed above it (folders named on one line are one layer).
set -eu
cd "$(dirname "$0")/.."

# "folder rank" lines, one rank per bullet of the list, from the top.
layers=$(awk '
    /^## Layout/ { on = 1; next }
    /^## / { on = 0 }
    on && /^- `/ {
        rank++
        line = $0
        sub(/`: .*/, "`", line)
        while (match(line, /`[a-z_]+\//)) {
            print substr(line, RSTART + 1, RLENGTH - 2), rank
            line = substr(line, RSTART + RLENGTH)
        }
    }' README.md)
[ -n "$layers" ] || { echo "layers: no layer list under \"## Layout\" in README.md" >&2; exit 2; }

bad=$(git ls-files '*.cpp' '*.h' | xargs grep -H '^#include "' | awk -v layers="$layers" '
    BEGIN {
        n = split(layers, line, "\n")
        for (i = 1; i <= n; i++) { split(line[i], f, " "); rank[f[1]] = f[2] }
    }
    {
        file = $0; sub(/:.*/, "", file)
        included = $0; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
        own = file; sub(/\/.*/, "", own)
        from = included; sub(/\/.*/, "", from)
        if ((own in rank) && (from in rank) && rank[from] > rank[own])
            print file ": " included
    }')
if [ -n "$bad" ]; then
    echo "layers: these includes reach up to a folder listed below their own in README.md's Layout:" >&2
    echo "$bad" >&2
    exit 1
fi
