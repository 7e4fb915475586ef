#!/usr/bin/env bash
# The web stage of ./test: builds the browser version and runs its tests in headless Chromium
# (tests/web), the drive compared with the desktop binary given as $1. What lies outside the
# code skips the stage with the reason: the web install list cannot be had (say with no
# network), nor Debian's source packages of SDL2, Bullet and SQLite, or Chromium does not start
# on this machine. A build or a test that fails, fails it.
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop=$(realpath "$1")
skip() { echo "web stage skipped: $*"; exit 0; }
tools/setup.sh run web || skip "the packages of tools/packages/web.txt cannot be installed"
status=0
deps=$(tools/web/third_party.sh) || status=$?
[ "$status" -eq 3 ] && skip "SDL2, Bullet and SQLite cannot be had from Debian's source packages"
[ "$status" -eq 0 ] || { echo "web stage: building SDL2, Bullet or SQLite failed" >&2; exit 1; }
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
TMPDIR="$probe" timeout 60 "${CHROMIUM:-chromium}" --headless=new --no-sandbox --user-data-dir="$probe" --dump-dom about:blank \
  >/dev/null 2>&1 || skip "headless Chromium does not start here"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
SIRENHOUND_WEB_DEPS="$deps" cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
SIRENHOUND_DESKTOP="$desktop" node --test --test-concurrency=1 tests/web/
