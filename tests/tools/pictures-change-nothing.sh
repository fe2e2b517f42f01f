#!/usr/bin/env bash
# Plays a scenario with and without its pictures and checks that both runs end in the same world: a picture is a
# render, which must not reach gameplay.
# Usage: pictures-change-nothing.sh DRIVE SCENARIO
set -euo pipefail
drive=$1 scenario=$2 root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# The verdict is the last line; its hash runs over the world of every step.
hash() { tail -n 1 "$1" | grep -o '"hash":"[0-9a-f]*"'; }

mkdir "$root/shots"
"$drive" "$scenario" --data "$root/plain" >"$root/plain.out"
"$drive" "$scenario" --data "$root/pictured" --shots "$root/shots" >"$root/pictured.out"
pictures=$(find "$root/shots" -name '*.png' | wc -l)
echo "without pictures: $(hash "$root/plain.out")"
echo "with $pictures pictures: $(hash "$root/pictured.out")"
if ((pictures == 0)); then
    echo "FAILED: the scenario took no pictures"
    exit 1
fi
[ "$(hash "$root/plain.out")" = "$(hash "$root/pictured.out")" ] || { echo "FAILED: the pictures changed the world"; exit 1; }
