#!/bin/sh
# Fuzzes the model file readers for a bounded time each:
#   scripts/fuzz.sh <seconds>
# Installs clang when it is missing, configures build-fuzz with clang and
# NME_FUZZ=ON, builds the fuzz targets and runs each from its seed corpus
# in fuzz/corpus/<name> (new inputs go to build-fuzz/corpus/<name>,
# crashes to build-fuzz/crashes/).  Exits non-zero when a target crashes.
set -e
seconds="${1:?usage: scripts/fuzz.sh <seconds>}"
case "$seconds" in *[!0-9]*|'') echo "fuzz.sh: seconds must be a number" >&2; exit 2;; esac

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

sh "$root/scripts/deps.sh" # the build's own packages, when missing
if ! command -v clang++ >/dev/null 2>&1; then
  echo "installing: clang"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq clang
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DNME_FUZZ=ON >/dev/null
ninja -C "$build" nme_fuzz_net_read nme_fuzz_filter_model_read nme_fuzz_compiled_filter_read

mkdir -p "$build/crashes"
cd "$build"
# Leaks fail the run as crashes do; one job per target, bounded by the time
# given.
for name in net filter_model compiled_filter; do
  target="nme_fuzz_net_read"
  [ "$name" = net ] || target="nme_fuzz_${name}_read"
  mkdir -p "$build/corpus/$name"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
  LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/" -print_final_stats=1 \
    "$build/corpus/$name" "$root/fuzz/corpus/$name"
done
