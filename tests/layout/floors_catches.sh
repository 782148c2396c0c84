#!/bin/sh
# floors.sh on a made-up tree: passes while every include points down, and names the include
# that points up, the one that points sideways, and the folder that stands on no floor.
# Usage: floors_catches.sh <floors.sh> <scratch folder>
set -eu
floors="$1"
scratch="$2"
tree="$scratch/tree"
rm -rf "$tree"
mkdir -p "$tree/src/core" "$tree/src/round" "$tree/src/ui" "$tree/src/cosmetics" "$tree/src/backend"
printf '# Game\n\n    core < backend cosmetics < round < ui\n' > "$tree/README.md"
printf '#include "core/Svc.h"\n#include <vector>\n' > "$tree/src/round/Flow.cpp"
printf '#include "round/Flow.h"\n#include "core/Svc.h"\n' > "$tree/src/ui/Screen.cpp"
printf '#include "nlohmann/json.hpp"\n' > "$tree/src/backend/Cloud.cpp"
sh "$floors" "$tree" > "$scratch/clean.txt" || { echo "a tree whose includes point down failed:"; cat "$scratch/clean.txt"; exit 1; }

printf '#include "core/Svc.h"\n  #include "ui/Screen.h"\n' > "$tree/src/round/Flow.cpp"
printf '#include "backend/Cloud.h"\n' > "$tree/src/cosmetics/Look.cpp"
mkdir -p "$tree/src/extra"
if sh "$floors" "$tree" > "$scratch/faults.txt"; then echo "faults went unnoticed"; exit 1; fi
expect() {
  grep -qxF "$1" "$scratch/faults.txt" || { echo "missing: $1"; echo "got:"; cat "$scratch/faults.txt"; exit 1; }
}
expect "src/round/Flow.cpp:2: round includes ui, a floor above it"
expect "src/cosmetics/Look.cpp:1: cosmetics includes backend, on its own floor"
expect "src/extra stands on no floor"
test "$(wc -l < "$scratch/faults.txt")" -eq 3 || { echo "more than the three faults:"; cat "$scratch/faults.txt"; exit 1; }

rm -f "$tree/README.md"
touch "$tree/README.md"
if sh "$floors" "$tree" > "$scratch/none.txt"; then echo "a README without floors passed"; exit 1; fi
grep -q "no floor order" "$scratch/none.txt"
