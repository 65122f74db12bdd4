#!/bin/sh
# Builds everything and runs every test.
#   scripts/test.sh            the normal build, in build/
#   scripts/test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "$1" = "--sanitize" ]; then
  "$here/scripts/build.sh" build-asan -DNME_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  dir=build-asan
else
  "$here/scripts/build.sh" build
  dir=build
fi
cd "$here/$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 300
