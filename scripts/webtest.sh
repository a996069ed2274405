#!/usr/bin/env bash
# The browser build's end-to-end test: builds it (scripts/web.sh), installs
# Debian's chromium and playwright-core from npm when missing, serves
# build-web/ on 127.0.0.1 and drives the page (tests/web/browser_test.mjs).
# When the desktop build is there, a recording made by it is played back in
# the page and its state digests compared.
# Skips with a line saying why when emscripten is missing and cannot be installed.
#   scripts/webtest.sh [--no-build]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NATIVE="${QH_BUILD_DIR:-$ROOT/build}"
OUT="${QH_WEB_BUILD_DIR:-$ROOT/build-web}"
SHOTS="$OUT/shots"
# playwright-core is fetched once into the dependency cache, beside raylib.
NODE_CACHE="$ROOT/.deps/web-node"

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
apt_install() {
    $SUDO apt-get update -qq >/dev/null 2>&1 || true
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$@" >/dev/null
}

if ! command -v emcc >/dev/null; then
    echo "webtest: installing emscripten"
    if ! apt_install emscripten; then
        echo "webtest: SKIPPED: no emscripten here and apt cannot install it"
        exit 0
    fi
fi
[ "${1:-}" = "--no-build" ] || bash "$ROOT/scripts/web.sh"

if ! command -v chromium >/dev/null; then
    echo "webtest: installing chromium"
    apt_install chromium || { echo "webtest: apt-get install chromium failed" >&2; exit 1; }
fi
command -v npm >/dev/null || apt_install npm || { echo "webtest: apt-get install npm failed" >&2; exit 1; }
if ! cmp -s "$ROOT/tests/web/package-lock.json" "$NODE_CACHE/package-lock.json" \
    || [ ! -d "$NODE_CACHE/node_modules/playwright-core" ]; then
    echo "webtest: installing playwright-core into $NODE_CACHE"
    rm -rf "$NODE_CACHE"
    mkdir -p "$NODE_CACHE"
    cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$NODE_CACHE/"
    ( cd "$NODE_CACHE" && npm ci --no-audit --no-fund --silent ) \
        || { rm -rf "$NODE_CACHE"; echo "webtest: npm install failed" >&2; exit 1; }
fi
export QH_WEB_NODE="$NODE_CACHE/node_modules"

# A recording from the desktop build, with its digests, beside the page.
REPLAY=""
if [ -x "$NATIVE/quenthollow" ]; then
    rec="$OUT/desktop.rpl"
    if xvfb-run -a -s "-screen 0 1280x720x24" "$NATIVE/quenthollow" --windowed 1280x720 --fast \
        --frames 800 \
        --replay "$ROOT/tests/web/walk.rpl" --record "$rec" >"$OUT/desktop-record.log" 2>&1; then
        REPLAY="desktop.rpl"
    else
        echo "webtest: the desktop build could not record (see $OUT/desktop-record.log)" >&2
        exit 1
    fi
else
    echo "webtest: no desktop build in $NATIVE: the recording comparison is left out"
fi

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$OUT" >"$OUT/http.log" 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    curl -sf "http://127.0.0.1:$PORT/index.html" >/dev/null 2>&1 && break
    sleep 0.1
done
cd "$ROOT/tests/web"
node browser_test.mjs "http://127.0.0.1:$PORT" "$SHOTS" $REPLAY ${REPLAY:+800}
