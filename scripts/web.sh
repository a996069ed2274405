#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, quenthollow.js,
# quenthollow.wasm and quenthollow.data (atlas, shaders, sounds, etc/).
# Installs what is missing (Debian's emscripten), builds raylib for the web
# from the same Debian source package scripts/deps.sh uses, and the native
# asset tools that paint the atlas and synthesize the sounds. Safe to run again.
#   scripts/web.sh            build
#   scripts/web.sh --deps     only install and build what the build needs
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE="$ROOT/.deps"
PREFIX="$CACHE/raylib-web-prefix"
STAMP="$PREFIX/.built-ok"
NATIVE="${QH_BUILD_DIR:-$ROOT/build}"
OUT="${QH_WEB_BUILD_DIR:-$ROOT/build-web}"
JOBS="${QH_JOBS:-$(nproc)}"

die() { echo "web: $*" >&2; exit 1; }
say() { echo "web: $*"; }

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || die "run as root or install sudo"
    SUDO="sudo"
fi

# The native build's packages and the raylib source tarball come from deps.sh.
bash "$ROOT/scripts/deps.sh"

if ! dpkg-query -W -f='${Status}' emscripten 2>/dev/null | grep -q "install ok installed"; then
    say "installing emscripten"
    $SUDO apt-get update -qq || die "apt-get update failed"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq emscripten >/dev/null \
        || die "apt-get install emscripten failed"
fi
# Debian's emcc wants Debian's acorn, which a node from elsewhere does not see.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
say "$(emcc --version | head -n1)"

if [ ! -f "$STAMP" ]; then
    TARBALL=$(ls "$CACHE"/src/raylib_*.orig.tar.* 2>/dev/null | head -n1 || true)
    [ -n "$TARBALL" ] || die "no raylib source tarball in $CACHE/src (scripts/deps.sh fetches it)"
    say "building raylib for the web from $(basename "$TARBALL")"
    rm -rf "$CACHE/raylib-web-src" "$CACHE/raylib-web-build"
    mkdir -p "$CACHE/raylib-web-src"
    tar -xf "$TARBALL" -C "$CACHE/raylib-web-src" --strip-components=1 || die "unpacking raylib failed"
    # The GLFW web backend does not build with this emscripten; RGFW's does.
    # WebGL 2 (GLSL ES 3.00) for the game's shaders and its filtered blit.
    emcmake cmake -S "$CACHE/raylib-web-src" -B "$CACHE/raylib-web-build" \
        -DPLATFORM=WebRGFW -DOPENGL_VERSION="ES 3.0" -DBUILD_EXAMPLES=OFF -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" >"$CACHE/raylib-web-configure.log" 2>&1 \
        || die "raylib configure failed (see $CACHE/raylib-web-configure.log)"
    cmake --build "$CACHE/raylib-web-build" -j"$JOBS" >"$CACHE/raylib-web-build.log" 2>&1 \
        || die "raylib build failed (see $CACHE/raylib-web-build.log)"
    cmake --install "$CACHE/raylib-web-build" >/dev/null || die "raylib install failed"
    touch "$STAMP"
fi
[ "${1:-}" = "--deps" ] && exit 0

say "painting the atlas and synthesizing the sounds in $NATIVE"
if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$NATIVE" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$CACHE/configure.log" 2>&1 \
        || { cat "$CACHE/configure.log" >&2; die "native configure failed"; }
fi
cmake --build "$NATIVE" -j"$JOBS" --target atlas_assets icon_assets audio_assets >/dev/null \
    || die "building the assets failed"

say "building the game into $OUT"
emcmake cmake -S "$ROOT" -B "$OUT" -DCMAKE_BUILD_TYPE=Release -DQH_WEB_ASSETS="$NATIVE" \
    >"$CACHE/configure-web.log" 2>&1 || { cat "$CACHE/configure-web.log" >&2; die "web configure failed"; }
cmake --build "$OUT" -j"$JOBS" || die "web build failed"
say "built: $OUT/index.html (serve it with: cd $OUT && python3 -m http.server 8000)"
