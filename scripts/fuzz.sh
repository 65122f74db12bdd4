#!/bin/sh
# Fuzzes the network model file reader for a bounded time:
#   scripts/fuzz.sh <seconds>
# Installs clang when it is missing, configures build-fuzz with clang and
# NME_FUZZ=ON, builds the fuzz target and runs it from the seed corpus in
# fuzz/corpus/net (new inputs go to build-fuzz/corpus/net, crashes to
# build-fuzz/crashes/).  Exits non-zero when the target crashes.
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
ninja -C "$build" nme_fuzz_net_read

mkdir -p "$build/corpus/net" "$build/crashes"
cd "$build"
# Leaks fail the run as crashes do; one job, bounded by the time given.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
  "$build/bin/nme_fuzz_net_read" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/crashes/" -print_final_stats=1 \
  "$build/corpus/net" "$root/fuzz/corpus/net"
