#!/usr/bin/env bash
# Builds the optimised program and its Debian package in build/release/
# (plenix3d_<version>_<architecture>.deb); install it with
#   sudo apt-get install ./build/release/plenix3d_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package
cmake --preset release >/dev/null
cmake --build --preset release
rm -f build/release/plenix3d_*.deb
(cd build/release && cpack -G DEB)
ls -1 "$PWD"/build/release/plenix3d_*.deb
