#!/bin/sh
# Fuzzes every reader for a bounded time:
#   scripts/fuzz.sh <seconds> [name...]
# Installs clang when it is missing, configures build-fuzz with clang and
# NME_FUZZ=ON (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer),
# builds the fuzz targets (all, or the ones named) and runs each one from its seed corpus
# fuzz/corpus/<name>/ for an equal share of the seconds given (all targets,
# or the names given).  New inputs go to build-fuzz/corpus/<name>/, crashes
# to build-fuzz/crashes/<name>-..., each run's output to
# build-fuzz/logs/<name>.log.  Exits non-zero when any target crashes,
# leaks, runs out of memory or time on an input.
set -e
seconds="${1:?usage: scripts/fuzz.sh <seconds> [name...]}"
case "$seconds" in *[!0-9]*|'') echo "fuzz.sh: seconds must be a number" >&2; exit 2;; esac
shift

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

sh "$root/scripts/deps.sh" # the build's own packages, when missing
sh "$root/scripts/deps.sh" clang libclang-rt-dev

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DNME_FUZZ=ON \
  -DNME_WERROR="${NME_WERROR:-OFF}" >/dev/null
names="$*"
if [ -z "$names" ]; then
  ninja -C "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-8}" nme_fuzz
  for dir in "$root"/fuzz/corpus/*/; do names="$names $(basename "$dir")"; done
else
  # Only the targets named, and what they link.
  targets=""
  for name in $names; do targets="$targets nme_fuzz_$name"; done
  ninja -C "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-8}" $targets
fi
count=0
for name in $names; do count=$((count + 1)); done
share=$((seconds / count))
[ "$share" -ge 1 ] || share=1

# The readers' own files go to a private folder under TMPDIR: memory when
# there is a writable /dev/shm, as the typed files' writes sync each file.
if [ -z "$TMPDIR" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then TMPDIR=/dev/shm; export TMPDIR; fi

mkdir -p "$build/crashes" "$build/logs"
failed=""
for name in $names; do
  seeds="$root/fuzz/corpus/$name"
  target="$build/bin/nme_fuzz_$name"
  [ -d "$seeds" ] && [ -x "$target" ] || { echo "fuzz.sh: no fuzz target or corpus '$name'" >&2; exit 2; }
  mkdir -p "$build/corpus/$name"
  # fuzz/corpus/<name>.seeds names further seed folders of the tree (one a
  # line, from the top), so bundled example files are not copied here.
  more=""
  if [ -f "$root/fuzz/corpus/$name.seeds" ]; then
    while IFS= read -r dir; do
      [ -n "$dir" ] && [ -d "$root/$dir" ] && more="$more $root/$dir"
    done <"$root/fuzz/corpus/$name.seeds"
  fi
  log="$build/logs/$name.log"
  # Leaks fail the run as crashes do; one job, bounded by the share.
  if ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
     UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
     LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
     "$target" -max_total_time="$share" -timeout=60 -rss_limit_mb=2048 \
       -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 \
       "$build/corpus/$name" "$seeds" $more >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${share} s, ${runs:-?} inputs, no fault"
  else
    echo "fuzz $name: FAILED (output in $log)"
    grep -E "ERROR|SUMMARY|Test unit written|==[0-9]+==" "$log" | head -20
    failed="$failed $name"
  fi
done
if [ -n "$failed" ]; then
  echo "fuzz.sh: faults found by:$failed" >&2
  exit 1
fi
