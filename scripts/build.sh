#!/usr/bin/env bash
# Installs what is missing and builds the game (and its tests) into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${QH_BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/deps.sh"
echo "build: configuring $BUILD"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$ROOT/.deps/configure.log" 2>&1 \
    || { cat "$ROOT/.deps/configure.log" >&2; echo "build: cmake configure failed" >&2; exit 1; }
echo "build: compiling"
cmake --build "$BUILD" -j"$(nproc)" || { echo "build: compile failed" >&2; exit 1; }
