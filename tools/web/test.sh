#!/usr/bin/env bash
# The web stage of ./test: builds the browser version and runs its tests in headless Chromium
# (tests/web), the drive compared with the desktop binary given as $1. What lies outside the
# code (the web install list or Debian's source packages cannot be had, say with no network)
# skips the stage with the reason; a build or a test that fails, fails it.
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop=$(realpath "$1")
skip() { echo "web stage skipped: $*"; exit 0; }
tools/setup.sh run web || skip "the packages of tools/packages/web.txt cannot be installed"
deps=$(tools/web/third_party.sh) || skip "SDL2, Bullet and SQLite cannot be built from Debian's source packages"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
SIRENHOUND_WEB_DEPS="$deps" cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
SIRENHOUND_DESKTOP="$desktop" node --test --test-concurrency=1 tests/web/
