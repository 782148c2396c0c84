#!/bin/sh
# A second copy of the game on a data folder that another holds says so and does not start; once
# the holder is gone the folder is free.
# Usage: folder_in_use.sh <hopscape executable> <scratch folder>
set -eu
game="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch/data"
run() { "$game" --headless --bot --rounds 1 --frames 10 --data-dir "$scratch/data"; }

status=0
# flock(1) holds the folder's lock file while the game runs, as a first copy would.
flock "$scratch/data/hopscape.lock" "$game" --headless --bot --rounds 1 --frames 10 --data-dir "$scratch/data" \
  > "$scratch/second.txt" 2> "$scratch/second.err" || status=$?
test "$status" -eq 1 || { echo "a second copy exited $status, expected 1:"; cat "$scratch/second.err"; exit 1; }
grep -q "is in use by another copy" "$scratch/second.err" || { echo "no word of the folder in use:"; cat "$scratch/second.err"; exit 1; }
if grep -q '^round ' "$scratch/second.txt"; then echo "the second copy played:"; cat "$scratch/second.txt"; exit 1; fi

run > "$scratch/alone.txt" 2> "$scratch/alone.err" || { echo "the game alone on the folder failed:"; cat "$scratch/alone.err"; exit 1; }
