#!/usr/bin/env bash
# Installs what the build needs on Debian 12 and builds raylib 6 from Debian's
# own source package into a project-local prefix. Safe to run again: every
# step is skipped when its result is already there.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE="$ROOT/.deps"
PREFIX="$CACHE/raylib-prefix"
STAMP="$PREFIX/.built-ok"

die() { echo "deps: $*" >&2; exit 1; }
say() { echo "deps: $*"; }

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || die "run as root or install sudo"
    SUDO="sudo"
fi

PKGS=(build-essential cmake pkg-config git
      libsdl2-dev libgl-dev libgl1-mesa-dri libegl-dev libasound2-dev
      libvorbis-dev libogg-dev libpng-dev zlib1g-dev nlohmann-json3-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth libxtst6 python3 dpkg-dev sox libsox-fmt-all ccache
      desktop-file-utils appstream lintian man-db
      clang libclang-rt-dev)

missing=()
for p in "${PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

APT_UPDATED=0
if [ ${#missing[@]} -gt 0 ]; then
    say "installing: ${missing[*]}"
    $SUDO apt-get update -qq || die "apt-get update failed"
    APT_UPDATED=1
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null \
        || die "apt-get install failed for: ${missing[*]}"
fi

# A system raylib 6 makes the local build unnecessary.
if pkg-config --atleast-version=6.0 raylib 2>/dev/null; then
    say "system raylib $(pkg-config --modversion raylib) found"
    exit 0
fi
if [ -f "$STAMP" ]; then
    say "raylib already built in $PREFIX"
    exit 0
fi

mkdir -p "$CACHE/src"
if ! ls "$CACHE"/src/raylib_*.orig.tar.* >/dev/null 2>&1; then
    # A deb-src-only entry for the unstable suite, pointing at the same mirror
    # this machine already uses, so no host name lives in the repository.
    LIST=/etc/apt/sources.list.d/quenthollow-sid-src.sources
    if [ ! -f "$LIST" ]; then
        URI=""
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            URI=$(awk '/^URIs:/ {for (i=2;i<=NF;i++) if ($i ~ /debian\/?$/ && $i !~ /security/) {print $i; exit}}' "$f")
            [ -n "$URI" ] && break
        done
        if [ -z "$URI" ] && [ -f /etc/apt/sources.list ]; then
            URI=$(awk '$1=="deb" && $0 !~ /security/ {for (i=2;i<=NF;i++) if ($i ~ /^(https?|ftp):/) {print $i; exit}}' /etc/apt/sources.list)
        fi
        [ -n "$URI" ] || die "could not find a Debian mirror in the apt configuration"
        say "adding deb-src for sid from $URI"
        printf 'Types: deb-src\nURIs: %s\nSuites: sid\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$URI" \
            | $SUDO tee "$LIST" >/dev/null
        APT_UPDATED=0
    fi
    if [ "$APT_UPDATED" -eq 0 ]; then
        $SUDO apt-get update -qq || die "apt-get update failed"
    fi
    say "downloading the raylib source package"
    ( cd "$CACHE/src" && apt-get source --download-only raylib >/dev/null ) \
        || die "apt-get source raylib failed"
fi

TARBALL=$(ls "$CACHE"/src/raylib_*.orig.tar.* | head -n1)
say "building raylib from $(basename "$TARBALL")"
rm -rf "$CACHE/raylib-src" "$CACHE/raylib-build"
mkdir -p "$CACHE/raylib-src"
tar -xf "$TARBALL" -C "$CACHE/raylib-src" --strip-components=1 || die "unpacking raylib failed"
cmake -S "$CACHE/raylib-src" -B "$CACHE/raylib-build" \
    -DPLATFORM=SDL -DBUILD_EXAMPLES=OFF -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" >"$CACHE/raylib-configure.log" 2>&1 \
    || die "raylib configure failed (see $CACHE/raylib-configure.log)"
cmake --build "$CACHE/raylib-build" -j"$(nproc)" >"$CACHE/raylib-build.log" 2>&1 \
    || die "raylib build failed (see $CACHE/raylib-build.log)"
cmake --install "$CACHE/raylib-build" >/dev/null || die "raylib install failed"
touch "$STAMP"
say "raylib installed in $PREFIX"
