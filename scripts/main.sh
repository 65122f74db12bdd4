#!/bin/sh
# The main job: builds the project into build/, runs the host on the bundled
# example script (examples/demo.zor), then the archiver wrapper on its
# bundled example (examples/arcwrap/) and lists the archive.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh" build

echo "== zor run examples/demo.zor"
"$here/build/bin/zor" run "$here/examples/demo.zor"

echo "== arcwrap on examples/arcwrap"
example="$here/examples/arcwrap"
out="$here/build/example"
rm -rf "$out"
mkdir -p "$out"
for src in greet count; do
  cc -c "$example/$src.c" -o "$out/$src.o"
done
cp "$example/objects.rsp" "$out/objects.rsp"

cd "$out"
PATH="$here/build/bin:$PATH" arcwrap OP arch IF objects.rsp OF libexample.a VM
echo "members of $out/libexample.a:"
ar t libexample.a
