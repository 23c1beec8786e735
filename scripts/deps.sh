#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing or running needs, when
# they are missing. Usage: scripts/deps.sh build|test|run|package
set -euo pipefail

packages=(g++ make cmake pkg-config qt6-base-dev qt6-svg-dev fonts-dejavu-core)
case "${1:-build}" in
    # Qt's own dialogs in Russian; the window manager checks run the program
    # under Xvfb and openbox, driven by xdotool and measured by xwininfo and
    # xprop; the validators of the desktop files and manual pages run as tests
    # too; plenix3d-mpi is built and run
    # under Open MPI's mpirun; clang-format checks the layout of the sources.
    test) packages+=(clang-format libgtest-dev xauth libxml2-utils librsvg2-bin qt6-translations-l10n xvfb openbox
                     xdotool x11-utils desktop-file-utils appstream shared-mime-info groff-base
                     openmpi-bin libopenmpi-dev) ;;
    run) packages+=(qt6-translations-l10n) ;;
    # CPack's Debian generator: dpkg-shlibdeps finds the libraries, file the
    # programs; lintian checks the package it builds.
    package) packages+=(dpkg-dev file lintian) ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
    sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
