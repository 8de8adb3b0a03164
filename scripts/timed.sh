#!/bin/sh
# Runs a command and, when it ends, prints how long it took: scripts/timed.sh NAME COMMAND [ARGS...]
# Keeps the command's exit status.
set -u
name=$1
shift
start=$(date +%s)
status=0
"$@" || status=$?
echo "time: $name $(($(date +%s) - start)) s"
exit "$status"
