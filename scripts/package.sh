#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the optimised, hardened program and its Debian package in
# build/release/ (plenix3d_<version>-<revision>_<architecture>.deb) and checks
# the package with lintian (any error or warning fails); install it with
#   sudo apt-get install ./build/release/plenix3d_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package
cmake --preset release >/dev/null
cmake --build --preset release
rm -f build/release/plenix3d_*.deb
(cd build/release && cpack -G DEB)
deb=$(ls -1 "$PWD"/build/release/plenix3d_*.deb)
bash packaging/check-deb.sh --lintian-only "$deb"
echo "$deb"
