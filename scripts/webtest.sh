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

if ! command -v emcc >/dev/null && ! apt-get install -y -qq --dry-run emscripten >/dev/null 2>&1; then
    echo "webtest: SKIPPED: no emscripten here and apt cannot install it"
    exit 0
fi
[ "${1:-}" = "--no-build" ] || bash "$ROOT/scripts/web.sh"

if ! command -v chromium >/dev/null; then
    echo "webtest: installing chromium"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null \
        || { echo "webtest: apt-get install chromium failed" >&2; exit 1; }
fi
if [ ! -d "$ROOT/tests/web/node_modules/playwright-core" ]; then
    echo "webtest: installing playwright-core"
    command -v npm >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq npm >/dev/null
    ( cd "$ROOT/tests/web" && npm install --no-audit --no-fund --silent ) \
        || { echo "webtest: npm install failed" >&2; exit 1; }
fi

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
