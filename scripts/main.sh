#!/bin/sh
# The main job: builds the project into build/, runs the host on every
# bundled example script (examples/*.zor), then the archiver wrapper on its
# bundled example (examples/arcwrap/) and lists the archive.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh" build

# Every example script runs in build/example/, where it writes its model
# files and SVG pictures.
out="$here/build/example"
rm -rf "$out"
mkdir -p "$out"
for script in "$here"/examples/*.zor; do
  echo "== zor run examples/$(basename "$script")"
  (cd "$out" && "$here/build/bin/zor" run "$script")
done

echo "== arcwrap on examples/arcwrap"
example="$here/examples/arcwrap"
for src in greet count; do
  cc -c "$example/$src.c" -o "$out/$src.o"
done
cp "$example/objects.rsp" "$out/objects.rsp"

cd "$out"
PATH="$here/build/bin:$PATH" arcwrap OP arch IF objects.rsp OF libexample.a VM
echo "members of $out/libexample.a:"
ar t libexample.a
