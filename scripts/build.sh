#!/bin/sh
# Configures and builds the project into a build directory.
#   scripts/build.sh [build-dir] [extra cmake arguments...]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
dir=${1:-build}
[ $# -gt 0 ] && shift
cmake -S "$here" -B "$here/$dir" -G Ninja "$@" >/dev/null
cmake --build "$here/$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
