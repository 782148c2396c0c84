#!/bin/sh
# The autopilot's rounds depend only on the seed: two runs print the same lines.
# Usage: bot_reproducible.sh <hopscape executable> <scratch folder>
set -eu
game="$1"
scratch="$2"
mkdir -p "$scratch"
"$game" --headless --bot --rounds 3 --seed 7 --data-dir "$scratch/one" > "$scratch/one.txt" 2>/dev/null
"$game" --headless --bot --rounds 3 --seed 7 --data-dir "$scratch/two" > "$scratch/two.txt" 2>/dev/null
test "$(grep -c '^round ' "$scratch/one.txt")" -eq 3 || { echo "expected 3 round lines:"; cat "$scratch/one.txt"; exit 1; }
diff "$scratch/one.txt" "$scratch/two.txt"
