#!/bin/sh
# The main job: builds what the examples need into build/, runs the host on
# every bundled example script (examples/*.zor) in build/example/, each
# script's output going to build/example/<name>.out (and the scratch files
# of the programs the editors start to build/example/tmp/), then the archiver
# wrapper on its bundled example (examples/arcwrap/), and ends with a list
# of what it wrote.  CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build" --target nme_main -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

out="$here/build/example"
rm -rf "$out"
mkdir -p "$out"
for script in "$here"/examples/*.zor; do
  name=$(basename "$script" .zor)
  echo "== zor run examples/$name.zor > build/example/$name.out"
  if ! (cd "$out" && KEL_ADMIN_DIR="$out" "$here/build/bin/zor" run "$script" >"$name.out" 2>&1); then
    echo "examples/$name.zor failed; the end of build/example/$name.out:" >&2
    tail -n 5 "$out/$name.out" >&2
    exit 1
  fi
done

echo "== arcwrap on examples/arcwrap > build/example/arcwrap.out"
example="$here/examples/arcwrap"
for src in greet count; do
  cc -c "$example/$src.c" -o "$out/$src.o"
done
cp "$example/objects.rsp" "$out/objects.rsp"
(cd "$out" && PATH="$here/build/bin:$PATH" arcwrap OP arch IF objects.rsp OF libexample.a VM \
   >arcwrap.out 2>&1 && echo "members: $(ar t libexample.a | tr '\n' ' ')" >>arcwrap.out)

# Every picture renders (when an SVG renderer is at hand).
cd "$out"
if command -v rsvg-convert >/dev/null 2>&1; then
  for svg in ./*.svg; do
    if ! rsvg-convert "$svg" >/dev/null 2>"$svg.err"; then
      echo "build/example/${svg#./} does not render:" >&2
      cat "$svg.err" >&2
      exit 1
    fi
    rm -f "$svg.err"
  done
fi

# What was written, by kind.
list() { ls -1 "$@" 2>/dev/null | tr '\n' ' '; }
echo
echo "build/example/ holds:"
echo "  pictures:    $(list ./*.svg | sed 's#\./##g')"
echo "  models:      $(ls -1 | grep -E '\.(nt|nd|pr|pk|esd|pb|fl)\.m$|\.fl\.x$|\.cml$' | tr '\n' ' ')"
echo "  other files: $(ls -1 | grep -E '\.(vec|vdx|vst|ov)$' | tr '\n' ' ')"
echo "  libraries:   libexample.a ($(ar t libexample.a | tr '\n' ' ' | sed 's/ $//'))"
echo "  outputs:     $(list ./*.out | sed 's#\./##g')"
