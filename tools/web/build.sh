#!/usr/bin/env bash
# Builds the game for the browser into build/web/site: the page, sirenhound.js/.wasm/.data,
# the manifest, icons and service worker. Installs the web list and builds the third-party
# libraries first when they are missing (tools/web/third_party.sh caches them).
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh run web
deps=$(tools/web/third_party.sh)
# The emcc link's JavaScript optimiser needs acorn: Debian's node-acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
SIRENHOUND_WEB_DEPS="$deps" cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
