#!/usr/bin/env bash
# The web build's budgets beside the desktop window's figures (bench/web/web_bench.js): builds
# the browser version and the desktop game, then measures both under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/build.sh
cmake --preset play >/dev/null
cmake --build --preset play --target sirenhound
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
exec xvfb-run -a -s "-screen 0 1280x720x24" node bench/web/web_bench.js build/web/site build/play/app/sirenhound
