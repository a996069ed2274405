#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests, the
# end-to-end runs and a short soak under a virtual X server, the browser
# build in headless chromium, the unit tests once more in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a few seconds of
# fuzzing for each file reader.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${QH_BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/build.sh"

echo "test: unit and end-to-end tests"
( cd "$BUILD" && ctest --output-on-failure --timeout 900 ) || { echo "test: tests failed" >&2; exit 1; }

# Every test must start from the one reset: run the unit tests in a shuffled
# order, three times over, in one process.
echo "test: unit tests shuffled and repeated"
( cd "$BUILD" && QH_STAGE_DIR="$BUILD" ./qh_tests --gtest_shuffle --gtest_repeat=3 --gtest_brief=1 ) \
    || { echo "test: shuffled unit tests failed" >&2; exit 1; }

# The same game built for the browser, driven in headless chromium.
if [ "${QH_SKIP_WEB:-0}" != "1" ]; then
    echo "test: the browser build in chromium"
    QH_BUILD_DIR="$BUILD" bash "$ROOT/scripts/webtest.sh" || { echo "test: browser test failed" >&2; exit 1; }
fi

if [ "${QH_SKIP_SANITIZE:-0}" != "1" ]; then
    SAN="$ROOT/build-asan"
    echo "test: sanitizer build of the unit tests"
    cmake -S "$ROOT" -B "$SAN" -DCMAKE_BUILD_TYPE=Debug -DQH_SANITIZE=ON -DQH_E2E=OFF >"$ROOT/.deps/configure-asan.log" 2>&1 \
        || { cat "$ROOT/.deps/configure-asan.log" >&2; echo "test: sanitizer configure failed" >&2; exit 1; }
    cmake --build "$SAN" -j"$(nproc)" --target qh_tests || { echo "test: sanitizer build failed" >&2; exit 1; }
    ( cd "$SAN" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --output-on-failure --timeout 900 ) || { echo "test: sanitizer tests failed" >&2; exit 1; }
fi
# The file and replay readers under libFuzzer, a few seconds each.
if [ "${QH_SKIP_FUZZ:-0}" != "1" ]; then
    echo "test: fuzzing the settings, best-times and replay readers"
    bash "$ROOT/scripts/fuzz.sh" --seconds "${QH_FUZZ_SECONDS:-5}" || { echo "test: fuzzing failed" >&2; exit 1; }
fi
echo "test: all passed"
