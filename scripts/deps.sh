#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
#   scripts/deps.sh              the build's own packages
#   scripts/deps.sh <package...> the packages named (clang for the fuzz
#                                and clang sanitizer builds)
set -e
need=""
for pkg in ${*:-cmake ninja-build g++ libgtest-dev binutils nlohmann-json3-dev libsimdjson-dev libbenchmark-dev libboost-math-dev libsqlite3-dev pkg-config}; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || need="$need $pkg"
done
if [ -n "$need" ]; then
  echo "installing:$need"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need
fi
