#!/bin/sh
# Instructions of the machine's start-press and settlement frames, by callgrind:
# one dump after every frame (eng::Director::mainLoop), then each frame that
# ran machine::Machine::start or ::settle is listed with its instruction count.
#   bench/frames/busiest.sh [BUILD_DIR]     (a Release build)
set -eu
build=${1:-build}
here=$(dirname "$0")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" --dump-after='eng::Director::mainLoop()' \
    "$build/slotplay" --headless --script "$here/machine_round.script" >/dev/null 2>"$out/log" ||
    { cat "$out/log"; exit 1; }
for f in "$out"/cg.*.*; do
    n=${f##*.}
    total=$(sed -n 's/^summary: //p; s/^totals: //p' "$f" | head -1)
    kind=""
    grep -q 'machine::Machine::start()' "$f" && kind="start press"
    grep -q 'machine::Machine::settle(bool)' "$f" && kind="${kind:+$kind, }settlement"
    [ -n "$kind" ] && echo "$n $total $kind"
done | sort -n | awk '{ n = $1; $1 = ""; printf "frame %5d:%s\n", n, $0 }'
