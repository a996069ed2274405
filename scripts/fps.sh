#!/usr/bin/env bash
# Frame rate of fixed seeded scenes on Mesa's software renderer, each next to
# the raylib floor (bench/floor.cpp) measured in the same run at the same size,
# plus start-up time and peak memory against an empty raylib window.
#
#   scripts/fps.sh [FRAMES] [SIZE...]      (defaults: 600, 1280x720 1920x1080)
#
# Needs build/quenthollow and build/qh_floor:
#   cmake --build build -j2 --target quenthollow qh_floor
# The README's performance section explains the figures.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${QH_BUILD_DIR:-$ROOT/build}"

# One virtual X server for every run, software GL only.
if [[ -z "${QH_FPS_INNER:-}" ]]; then
    export QH_FPS_INNER=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export LIBGL_ALWAYS_SOFTWARE=1

FRAMES="${1:-600}"
shift || true
SIZES=("$@")
[[ ${#SIZES[@]} -gt 0 ]] || SIZES=(1280x720 1920x1080)
GAME="$BUILD/quenthollow"
FLOOR="$BUILD/qh_floor"
for f in "$GAME" "$FLOOR"; do
    [[ -x "$f" ]] || { echo "fps: $f is missing; build it first" >&2; exit 1; }
done

# Each bloom setting gets a stage of its own: a copy of the binary with the
# data linked in, and a user folder of its own (QUENTHOLLOW_USER_DIR), so the
# runs never read or write the player's own settings. The hero is invincible
# (so a long run never ends on the death screen) and the music is off; field 4
# (counting from 1) is bloom.
STAGE="$(mktemp -d)"
trap 'rm -rf "$STAGE"' EXIT
for bloom in 0 1; do
    d="$STAGE/bloom$bloom"
    mkdir -p "$d/etc"
    cp "$GAME" "$d/quenthollow"
    for sub in img shaders audio; do [[ -e "$BUILD/$sub" ]] && ln -s "$BUILD/$sub" "$d/$sub"; done
    echo "1,0,0,$bloom,0,1,1,0,0,2,0" >"$d/etc/st.000"
done

field() { sed -n "s/.*\\b$1 \\([0-9.]*\\).*/\\1/p" | head -n1; }

# runs the game: stage, size, then game arguments; prints its report line.
game() {
    local stage="$1" size="$2"
    shift 2
    QH_FPS_REPORT=1 QUENTHOLLOW_USER_DIR="$STAGE/$stage/etc" "$STAGE/$stage/quenthollow" --windowed "$size" --seed 7 --fast --frames "$FRAMES" "$@" \
        2>&1 >/dev/null | grep -E '^(fps|frame_ms|frame_cpu_ms|startup_ms) '
}
word() { sed -n "s/.*\b$1 \([^ ]*\).*/\1/p" | head -n1; }

SCENES=(
    "intro|bloom0|"
    "level5 room, bloom off|bloom0|--practice 5 --fixture play"
    "level5 room, bloom on|bloom1|--practice 5 --fixture play"
    "fight, bloom off|bloom0|--fixture fight"
    "fight, bloom on|bloom1|--fixture fight"
)

echo "frames per run: $FRAMES (the first 60 are not counted); renderer: Mesa llvmpipe under Xvfb"
echo "fps: frames per second of wall-clock time; cpu fps: frames per second of CPU time of the"
echo "process (all its threads, the renderer's included), which a busy machine does not distort"
echo "med, p99, worst: the frame times' median, 99th percentile and worst (wall clock), and what"
echo "happened in the worst frame (level_build, room_change, shader_load, window_change);"
echo "cpu p/m: the 99th percentile over the median of the frames' CPU times"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
mean() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (a + b) / 2 }'; }
for size in "${SIZES[@]}"; do
    # The floor is taken before and after the scenes and averaged, so a
    # machine that gets busier during the run does not favour either side.
    fl1=$("$FLOOR" "$size" "$FRAMES")
    results=()
    for s in "${SCENES[@]}"; do
        IFS='|' read -r name stage args <<<"$s"
        # shellcheck disable=SC2086
        out=$(game "$stage" "$size" $args)
        wallt=$(echo "$out" | grep '^frame_ms ')
        cput=$(echo "$out" | grep '^frame_cpu_ms ')
        results+=("$name|$(echo "$out" | field fps)|$(echo "$out" | field cpufps)|$(echo "$wallt" | field median)|$(echo "$wallt" | field p99)|$(ratio "$(echo "$cput" | field p99)" "$(echo "$cput" | field median)")|$(echo "$wallt" | field worst) $(echo "$wallt" | word worst_what)")
        [[ "$name" == "level5 room, bloom off" && "$size" == 1280x720 ]] && room720="$out"
        [[ "$name" == "level5 room, bloom on" && "$size" == 1280x720 ]] && glow720="$out"
    done
    fl2=$("$FLOOR" "$size" "$FRAMES")
    floor=$(mean "$(echo "$fl1" | field fps)" "$(echo "$fl2" | field fps)")
    cfloor=$(mean "$(echo "$fl1" | field cpufps)" "$(echo "$fl2" | field cpufps)")
    echo
    echo "$size   floor: $floor fps, $cfloor cpu fps (means of a run before and after the scenes)"
    printf '  %-26s %8s %6s %9s %6s %7s %7s %8s %8s  %s\n' scene fps ratio "cpu fps" ratio "med ms" "p99 ms" "p99/med" "cpu p/m" "worst ms, what happened"
    for r in "${results[@]}"; do
        IFS='|' read -r name fps cfps med p99 cpupm worst <<<"$r"
        printf '  %-26s %8s %6s %9s %6s %7s %7s %8s %8s  %s\n' "$name" "$fps" "$(ratio "$fps" "$floor")" "$cfps" "$(ratio "$cfps" "$cfloor")" \
            "$med" "$p99" "$(ratio "$p99" "$med")" "$cpupm" "$worst"
    done
done

if [[ -n "${room720:-}" ]]; then
    empty=$("$FLOOR" 1280x720 30 empty)
    mb() { echo $(($1 / 1024)); }
    echo
    echo "start-up and memory at 1280x720 (level5 room, bloom off)"
    echo "  game:         first frame after $(echo "$room720" | field start_ms) ms ($(echo "$room720" | field start_cpu_ms) ms of CPU), peak $(mb "$(echo "$room720" | field peak_kb)") MB"
    echo "  game, bloom on: peak $(mb "$(echo "$glow720" | field peak_kb)") MB"
    echo "  empty window: first frame after $(echo "$empty" | field start_ms) ms ($(echo "$empty" | field start_cpu_ms) ms of CPU), peak $(mb "$(echo "$empty" | field peak_kb)") MB"
    echo "  game start-up by step (CPU ms):$(echo "$room720" | sed -n 's/^startup_ms//p')"
fi
