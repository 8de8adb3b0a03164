#!/bin/sh
# Builds every commit of BASE..HEAD on its own, with g++ and with clang 14, in a throw-away work tree beside
# this one (through the shared compiler cache, so that each build after the first is short); a g++ warning
# counts as a failure (the cache replays warnings too). Stops at the first commit that does not build.
#   scripts/check-commits.sh main
set -eu
[ $# -eq 1 ] || { echo "usage: $0 BASE" >&2; exit 2; }
cd "$(dirname "$0")/.."
commits=$(git rev-list --reverse "$1..HEAD")
[ -n "$commits" ] || { echo "no commits in $1..HEAD"; exit 0; }

# The cache's base folder holds every work tree; the builds stand at the same depth as a developer's.
parent=$(dirname "$(pwd)")
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$parent}" CCACHE_NOHASHDIR=1
tree=$(mktemp -d "$parent/check-commits.XXXXXX")
trap 'git worktree remove --force "$tree" 2>/dev/null || rm -rf "$tree"' EXIT
trap 'exit 1' INT TERM HUP
git worktree add --quiet --detach "$tree" "$(echo "$commits" | head -n 1)"

for commit in $commits; do
    git -C "$tree" checkout --quiet --detach "$commit"
    name=$(git log -1 --format='%h %s' "$commit")
    for compiler in g++ clang++-14; do
        case $compiler in
            g++) cc=gcc folder=build ;;
            *) cc=clang-14 folder=build-clang ;;
        esac
        log=$tree/$folder.log
        if ! CC=$cc CXX=$compiler "$tree/scripts/build.sh" "$folder" >"$log" 2>&1 ||
            { [ $compiler = g++ ] && grep -q "warning:" "$log"; }; then
            grep -A6 -m5 -e "error:" -e "warning:" "$log" || tail -n 40 "$log"
            echo "FAILED with $compiler: $name"
            exit 1
        fi
        echo "ok with $compiler: $name"
    done
done
