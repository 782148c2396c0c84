#!/bin/sh
# The autopilot's rounds depend only on the seed: two runs print the same lines. The run is cut
# at 200 s of game time (the bot can survive for an hour), past the end of its first round with
# this seed (135 s).
# Usage: bot_reproducible.sh <hopscape executable> <scratch folder>
set -eu
game="$1"
scratch="$2"
mkdir -p "$scratch"
"$game" --headless --bot --rounds 3 --seed 5 --frames 12000 --data-dir "$scratch/one" > "$scratch/one.txt" 2>/dev/null
"$game" --headless --bot --rounds 3 --seed 5 --frames 12000 --data-dir "$scratch/two" > "$scratch/two.txt" 2>/dev/null
test "$(grep -c '^round ' "$scratch/one.txt")" -ge 1 || { echo "expected a round line:"; cat "$scratch/one.txt"; exit 1; }
diff "$scratch/one.txt" "$scratch/two.txt"
