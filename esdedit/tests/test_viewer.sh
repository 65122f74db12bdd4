#!/bin/sh
# A stand-in source viewer: records its arguments one per line in
# $ESYS_VIEWER_LOG and, given an output file (the "text" protocol), writes
# into it the name of a file holding the source text.  Exits with
# $ESYS_VIEWER_STATUS (0 by default).
log=${ESYS_VIEWER_LOG:-/dev/null}
: > "$log"
for a in "$@"; do printf '%s\n' "$a" >> "$log"; done
if [ $# -ge 2 ]; then
  src="$log.src"
  printf 'source of %s\n' "$1" > "$src"
  printf '%s\n' "$src" > "$2"
fi
exit "${ESYS_VIEWER_STATUS:-0}"
