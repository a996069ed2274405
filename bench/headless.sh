#!/usr/bin/env bash
# Frames per second of headless playback (quenthollow --headless --replay) of
# a long recorded run, on one core. The run is played once by the soak's
# random player (it fights, walks through doors, opens the menus) and kept in
# the build folder; each timing plays it back in full, digests checked.
#
#   bench/headless.sh [FRAMES] [SEED] [REPEATS]    (defaults: 72000 = 20 minutes at 60 fps, 36, 3)
#
# The recording ends where the player first quits through the menu (seed 36:
# after 51,989 frames, with three levels reached, deaths, the shop).
#
# Needs build/quenthollow and build/qh_soak (no display):
#   cmake --build build -j2 --target quenthollow qh_soak
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${QH_BUILD_DIR:-$ROOT/build}"
FRAMES="${1:-72000}"
SEED="${2:-36}"
REPEATS="${3:-3}"
GAME="$BUILD/quenthollow"
SOAK="$BUILD/qh_soak"
for f in "$GAME" "$SOAK"; do
    [[ -x "$f" ]] || { echo "headless: $f is missing; build it first" >&2; exit 1; }
done

RUN="$BUILD/bench-headless-seed$SEED-$FRAMES.rpl"
if [[ ! -s "$RUN" || "$RUN" -ot "$GAME" ]]; then
    # The soak player's run at the size the game plays it headless by default.
    "$SOAK" --headless --seed "$SEED" --frames "$FRAMES" --windowed 1280x720 --record "$RUN" | tail -n 2
fi
USERDIR="$(mktemp -d)"
trap 'rm -rf "$USERDIR"' EXIT
STATE="$USERDIR/state.json"

ONE_CORE=()
command -v taskset >/dev/null && ONE_CORE=(taskset -c 0)
# Wall-clock time, and the CPU time of the process: on a machine busy with
# other work the wall clock measures the other work too; read the CPU figure.
TIMEFORMAT='%R %U %S'
# Played once first: it must reproduce to its end, every digest matching.
"$GAME" --headless --replay "$RUN" --user-dir "$USERDIR" >/dev/null ||
    { echo "headless: the recorded run does not play back true" >&2; exit 1; }
best="" bestcpu=""
for ((i = 1; i <= REPEATS; i++)); do
    t=$({ time "${ONE_CORE[@]}" "$GAME" --headless --replay "$RUN" --user-dir "$USERDIR" --state-out "$STATE" >/dev/null; } 2>&1 | tail -n1)
    read -r wall user sys <<<"$t"
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    [[ -z "$best" ]] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }' && best=$wall
    [[ -z "$bestcpu" ]] || awk -v a="$cpu" -v b="$bestcpu" 'BEGIN { exit !(a < b) }' && bestcpu=$cpu
done
played=$(sed -n 's/^ *"frames": \([0-9]*\).*/\1/p' "$STATE" | head -n1)
level=$(sed -n 's/^ *"level": \([0-9]*\).*/\1/p' "$STATE" | head -n1)
echo "run: $RUN ($played frames played, level ${level:-?} at the end); best of $REPEATS, process start to exit"
awk -v f="$played" -v w="$best" -v c="$bestcpu" 'BEGIN {
    printf "headless playback: %.0f frames/s of wall-clock time (%.2f s), %.0f frames/s of CPU time (%.2f s) on one core\n", f / w, w, f / c, c
    printf "a 20-minute run (72000 frames) is checked in %.1f s of CPU time\n", 72000 / (f / c)
}'
# The same file through --verify: the whole run re-played and checked, its end line too.
TIMEFORMAT='%R %U %S'
v=$({ time "$GAME" --verify "$RUN" --user-dir "$USERDIR"; } 2>&1)
echo "--verify: $(echo "$v" | head -n1)"
read -r wall user sys <<<"$(echo "$v" | tail -n1)"
awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN { printf "--verify took %.2f s of wall-clock time, %.2f s of CPU time\n", w, u + s }'
