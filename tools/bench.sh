#!/usr/bin/env bash
# Builds the release benchmarks and prints each of our figures beside its twin's: physics
# against bare Bullet, script dispatch against a plain virtual-call loop, delayed calls by
# count, and the window's start, quit, memory and frame rate against a blank GLES window; the
# menu held to its frame cap, with what it costs the processor a second; every scene's frame
# rate and 3D view size at 1280x720 and 1920x1080 on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh run test
cmake --preset release >/dev/null
cmake --build --preset release --target sirenhound twin_blank_window bench_physics_step bench_core_frame
exec xvfb-run -a -s "-screen 0 1920x1080x24" python3 tools/bench_ratios.py build/release "$@"
