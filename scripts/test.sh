#!/bin/sh
# Builds everything and runs every test.
#   scripts/test.sh               the normal build, in build/
#   scripts/test.sh --sanitize    AddressSanitizer + UndefinedBehaviorSanitizer
#                                 (with float-to-integer conversions), in build-asan/
#   scripts/test.sh --clang-ubsan clang's UndefinedBehaviorSanitizer with its
#                                 float-cast-overflow and function (calls through a
#                                 pointer of the wrong type) checks, in build-clang/
# NME_WERROR=ON in the environment (CI sets it) makes every compiler warning
# an error.
set -e
werror="-DNME_WERROR=${NME_WERROR:-OFF}"
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "$1" = "--sanitize" ]; then
  "$here/scripts/build.sh" build-asan "$werror" -DNME_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  dir=build-asan
elif [ "$1" = "--clang-ubsan" ]; then
  "$here/scripts/deps.sh" clang libclang-rt-dev
  # -fsanitize=function exists for C++ only.
  c_checks="undefined,float-cast-overflow"
  common="-fno-sanitize-recover=all -fno-omit-frame-pointer -g"
  "$here/scripts/build.sh" build-clang "$werror" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="-fsanitize=$c_checks $common" \
    -DCMAKE_CXX_FLAGS="-fsanitize=$c_checks,function $common" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$c_checks,function" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=$c_checks,function"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  dir=build-clang
else
  "$here/scripts/build.sh" build "$werror"
  dir=build
fi
cd "$here/$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 300
