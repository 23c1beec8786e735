#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package. First lintian, Debian's own checker of packages:
# any error or warning fails (its informational notes may stay). Then, unless
# --lintian-only, installs the package into a pristine Debian 12 (bookworm)
# system in a chroot and runs the programs there: the package's dependencies
# must bring everything it needs. The chroot part needs root and debootstrap;
# not part of ctest (it downloads a base system once and the package's
# dependencies every run; lintian wants a package built by scripts/package.sh).
#
#   bash packaging/check-deb.sh --lintian-only build/release/plenix3d_1.0.0-1_amd64.deb
#   sudo bash packaging/check-deb.sh build/release/plenix3d_1.0.0-1_amd64.deb [BASE]
#
# BASE (default /var/tmp/plenix3d-bookworm-base) keeps the untouched minimal
# system between runs; every run works on a fresh copy of it.
set -euo pipefail
lintian_only=false
if [ "${1:-}" = "--lintian-only" ]; then
    lintian_only=true
    shift
fi
deb=$(realpath "$1")

echo "== lintian $(basename "$deb")"
command -v lintian >/dev/null || { echo "check-deb.sh: lintian is missing (bash scripts/deps.sh package installs it)" >&2; exit 2; }
# Exits non-zero on any error or warning; prints the informational notes too.
lintian --fail-on error,warning --display-info "$deb"
echo "lintian: no errors, no warnings"
$lintian_only && exit 0

base=${2:-/var/tmp/plenix3d-bookworm-base}
mirror=${MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$base/usr/bin/apt-get" ]; then
    command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
    debootstrap --variant=minbase bookworm "$base" "$mirror"
fi

root=$(mktemp -d /var/tmp/plenix3d-check.XXXXXX)
# Only /proc and a private pseudo-terminal instance are mounted into the copy;
# its /dev holds the nodes debootstrap made, so the host's /dev is never
# reachable through it (nor removed with it).
cleanup() {
    local p m
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -9 "${p#/proc/}" 2>/dev/null
    done
    for m in dev/pts proc; do
        umount "$root/$m" 2>/dev/null || umount -l "$root/$m" 2>/dev/null || true
    done
    if grep -q " $root/" /proc/mounts; then
        echo "still mounted below $root; not removing it" >&2
        return
    fi
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
cp -a "$base/." "$root/"
mount -t proc proc "$root/proc"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")

run() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

install() { run env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null; }

# Without the recommended packages: what the package depends on must be enough.
echo "== apt-get install --no-install-recommends ./$name"
run apt-get update -qq
install "/tmp/$name"

echo "== plenix3d --version"
run plenix3d --version
echo "== plenix3d-solve /usr/share/plenix3d/examples/soma_3x3x3.f3d"
out=$(run plenix3d-solve /usr/share/plenix3d/examples/soma_3x3x3.f3d)
echo "$out"
grep -q '^480 solutions, ' <<<"$out"

echo "== the window starts and keeps running (offscreen platform, then X under Xvfb)"
task=/usr/share/plenix3d/examples/soma_3x3x3.f3d
keeps_running='timeout 8 "$@"; test $? -eq 124'
run env QT_QPA_PLATFORM=offscreen sh -c "$keeps_running" - plenix3d "$task"
# Installed after the check above, so that its libraries cannot hide a missing dependency.
install xvfb xauth
run xvfb-run -a sh -c "$keeps_running" - plenix3d "$task"

echo "== the desktop: file type, the program that opens it, manual pages"
# Their installation runs the triggers that register the package's files;
# xdg-mime asks the file type database through mimetype (libfile-mimeinfo-perl).
install xdg-utils libfile-mimeinfo-perl shared-mime-info desktop-file-utils man-db
type=application/x-plenix3d-task
expect() { # expected, command...
    local want=$1 got
    shift
    got=$(run "$@")
    echo "$* -> $got"
    [ "$got" = "$want" ] || { echo "expected: $want" >&2; exit 1; }
}
expect "$type" xdg-mime query filetype "$task"
# By its first bytes alone, without the extension.
cp "$root$task" "$root/tmp/task"
expect "$type" xdg-mime query filetype /tmp/task
expect io.github.plenix3d.Plenix3D.desktop xdg-mime query default "$type"
expect /usr/share/man/man1/plenix3d.1.gz man -w plenix3d
expect /usr/share/man/man1/plenix3d-solve.1.gz man -w plenix3d-solve
run sh -c 'man plenix3d-solve 2>&1 >/dev/null' | { ! grep .; }

echo "== installed files"
files=$(run dpkg -L plenix3d)
grep -E '^/usr/(bin|share/(applications|metainfo|mime/packages|man/man1|plenix3d)/)' <<<"$files"

echo "== apt-get purge plenix3d leaves none of them"
[ -e "$root/usr/share/mime/$type.xml" ] || { echo "the file type was never registered" >&2; exit 1; }
run env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq plenix3d >/dev/null
left=$(while read -r f; do
    if [ -f "$root$f" ] || [ -L "$root$f" ]; then echo "$f"; fi
done <<<"$files")
[ -z "$left" ] || { echo "left behind: $left" >&2; exit 1; }
[ ! -e "$root/usr/share/plenix3d" ] || { echo "left behind: /usr/share/plenix3d" >&2; exit 1; }
[ ! -e "$root/usr/share/mime/$type.xml" ] || { echo "the file type is still registered" >&2; exit 1; }
expect "" sh -c 'grep -l plenix3d /usr/share/applications/mimeinfo.cache || true'
echo "All checks passed."
