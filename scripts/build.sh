#!/usr/bin/env bash
# Configures and builds the whole suite into build/ (Ninja, ccache).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_COMPILERCHECK=content
build="${ICRA_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ICRA_CMAKE_ARGS:-} >/dev/null
ninja -C "$build" ${ICRA_NINJA_ARGS:-}
