#!/bin/sh
# Formats the tree's C++ files with the project's .clang-format (clang-format 14, as scripts/setup.sh installs).
#   scripts/format.sh            formats every tracked .cpp/.h in place
#   scripts/format.sh --check    changes nothing; lists the files that differ and fails if there are any
#   scripts/format.sh FILE...    formats just these files
set -eu
cd "$(dirname "$0")/.."
tool=clang-format-14
command -v "$tool" >/dev/null 2>&1 || { echo "format: $tool is not installed (scripts/setup.sh)" >&2; exit 2; }

if [ "${1:-}" = "--check" ]; then
    bad=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 -P "$(nproc)" sh -c '
        for f; do "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' "$tool")
    if [ -n "$bad" ]; then
        echo "format: these files differ from .clang-format (scripts/format.sh FILE... mends them):" >&2
        echo "$bad" | sort >&2
        exit 1
    fi
    exit 0
fi

if [ $# -gt 0 ]; then
    "$tool" -i --style=file "$@"
else
    git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 -P "$(nproc)" "$tool" -i --style=file
fi
