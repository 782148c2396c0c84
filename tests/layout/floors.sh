#!/bin/sh
# Every folder of src/ stands on a floor, and its files include only folders on lower floors
# (and their own). The floors, lowest first, are the line of README's Layout section that reads
# "    platform < core < ...": names on one floor are separated by spaces, floors by " < ".
# Prints each include that reaches sideways or up, and each folder on no floor; fails if any.
# Usage: floors.sh <repository root>
set -eu
root="$1"
order=$(grep -m1 -E '^    [a-z]+( [a-z]+)*( < [a-z]+( [a-z]+)*)+$' "$root/README.md" || true)
[ -n "$order" ] || { echo "floors.sh: no floor order (\"    platform < core < ...\") in $root/README.md"; exit 1; }

cd "$root"
{
  for dir in src/*/; do echo "${dir%/}"; done
  grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' src || true
} | awk -v order="$order" '
  BEGIN {
    floors = split(order, names, " < ")
    for (f = 1; f <= floors; ++f) {
      count = split(names[f], members, " ")
      for (m = 1; m <= count; ++m) floor[members[m]] = f
    }
  }
  # A folder: "src/<folder>".
  !/:/ {
    sub(/^src\//, "")
    if (!($0 in floor)) { print "src/" $0 " stands on no floor"; bad = 1 }
    next
  }
  # An include: "src/<folder>/<file>:<line>:#include \"<included>/".
  {
    split($0, where, ":")
    split(where[1], path, "/")
    from = path[2]
    to = $0
    sub(/^[^"]*"/, "", to)
    sub(/\/$/, "", to)
    if (to == from || !(to in floor) || !(from in floor)) next  # own folder, a library, or reported
    if (floor[to] >= floor[from]) {
      print where[1] ":" where[2] ": " from " includes " to (floor[to] == floor[from] ? ", on its own floor" : ", a floor above it")
      bad = 1
    }
  }
  END { exit bad }'
