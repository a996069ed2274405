#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each one on its seed corpus.
#   scripts/fuzz.sh                  a few seconds per target (the test command)
#   scripts/fuzz.sh --seconds 600    ten minutes per target
#   scripts/fuzz.sh --runs 1000000   a million inputs per target
# A crash, a sanitizer report, a hang (10 s on one input) or a failed check
# stops with the input that caused it saved beside the build (crash-*, timeout-*).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUZ="${QH_FUZZ_DIR:-$ROOT/build-fuzz}"
LIMIT=(-max_total_time=5)
TARGETS=(settings times replay controls savedrun)
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) LIMIT=(-max_total_time="$2"); shift 2 ;;
        --runs) LIMIT=(-runs="$2"); shift 2 ;;
        --only) TARGETS=("$2"); shift 2 ;;
        *) echo "fuzz: unknown option $1" >&2; exit 2 ;;
    esac
done
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/deps.sh installs it)" >&2; exit 1; }

mkdir -p "$FUZ"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQH_FUZZ=ON -DQH_TESTS=OFF \
    -DQH_E2E=OFF >"$FUZ/configure.log" 2>&1 || { cat "$FUZ/configure.log" >&2; echo "fuzz: configure failed" >&2; exit 1; }
cmake --build "$FUZ" -j"${QH_JOBS:-$(nproc)}" --target "${TARGETS[@]/#/fuzz_}" >"$FUZ/build.log" 2>&1 \
    || { tail -40 "$FUZ/build.log" >&2; echo "fuzz: build failed" >&2; exit 1; }

for t in "${TARGETS[@]}"; do
    # New inputs go to a scratch corpus; the committed seeds stay as they are.
    mkdir -p "$FUZ/corpus/$t" "$FUZ/artifacts"
    dict=()
    [ -f "$ROOT/fuzz/$t.dict" ] && dict=(-dict="$ROOT/fuzz/$t.dict")
    # Seeds kept in the tree; the saved run's (binary, about a megabyte each)
    # are made by the game at the target's start instead.
    seeds=()
    [ -d "$ROOT/fuzz/corpus/$t" ] && seeds=("$ROOT/fuzz/corpus/$t")
    unset QH_FUZZ_SEED_DIR
    if [ "$t" = savedrun ]; then export QH_FUZZ_SEED_DIR="$FUZ/corpus/$t"; fi
    echo "fuzz: $t ${LIMIT[*]}"
    ( cd "$FUZ/artifacts" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$FUZ/fuzz_$t" "${LIMIT[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${dict[@]}" \
        "$FUZ/corpus/$t" "${seeds[@]}" ) >"$FUZ/fuzz_$t.log" 2>&1 \
        || { tail -60 "$FUZ/fuzz_$t.log" >&2; echo "fuzz: $t failed (input saved in $FUZ/artifacts)" >&2; exit 1; }
    grep -E "^stat::number_of_executed_units|^Done" "$FUZ/fuzz_$t.log" | sed "s/^/fuzz: $t: /"
done
echo "fuzz: all targets clean"
