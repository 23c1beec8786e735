#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs plenix3d-solve --svg on one small task copied under file names of any
# bytes (except '/' and NUL): names that are not UTF-8, overlong forms, encoded
# surrogates, characters XML forbids, the characters XML reserves, and a fixed
# pseudo-random set of byte strings of 1 to 12 bytes. Every run must exit 0
# and write a sheet that xmllint takes; for the named cases the sheet's title
# must show the name with U+FFFD in place of each bad part, and rsvg-convert
# must draw it.
# Usage: check_hostile_names.sh SOLVE TASK OUT [XMLLINT] [RSVG]
# XMLLINT and RSVG are skipped when they are not executable files.
set -u
export LC_ALL=C

solve=${1:?usage: check_hostile_names.sh SOLVE TASK OUT [XMLLINT] [RSVG]}
task=${2:?}
out=${3:?}
xmllint=${4:-}
rsvg=${5:-}
[[ -x $xmllint ]] || { echo "xmllint not found: sheets are not checked as XML"; xmllint=; }
[[ -x $rsvg ]] || rsvg=

rm -rf "$out"
mkdir -p "$out/tasks" || exit 1
# One copy of the task, renamed from name to name.
current="$out/tasks/task.f3d"
cp "$task" "$current" || exit 1
failures=0
runs=0

fail()
{
    echo "FAIL: $(printf '%q' "$1"): $2"
    failures=$((failures + 1))
}

# Solves the task under the name and checks the sheet; with a second argument,
# the title the sheet must show.
check()
{
    local name=$1 file="$out/tasks/$1.f3d" sheet="$out/sheet.svg" code
    if [[ $file != "$current" ]]; then
        mv -- "$current" "$file" || { fail "$name" "cannot name the task so"; return; }
        current=$file
    fi
    rm -f "$sheet"
    runs=$((runs + 1))
    "$solve" --threads 1 --svg "$sheet" "$file" >/dev/null 2>"$out/stderr"
    code=$?
    if [[ $code -ne 0 ]]; then
        fail "$name" "exit status $code: $(cat "$out/stderr")"
        return
    fi
    if [[ -n $xmllint ]] && ! "$xmllint" --noout "$sheet" 2>"$out/stderr"; then
        fail "$name" "xmllint refuses the sheet: $(head -c 300 "$out/stderr")"
        return
    fi
    if [[ $# -ge 2 ]]; then
        grep -qF "<title>$2</title>" "$sheet" || fail "$name" "the title is not $(printf '%q' "$2")"
        if [[ -n $rsvg ]] && ! "$rsvg" -o "$out/sheet.png" "$sheet" 2>/dev/null; then
            fail "$name" "rsvg-convert does not draw the sheet"
        fi
    fi
}

r=$'\xef\xbf\xbd' # U+FFFD
check 'задача 10×6' 'задача 10×6'
check $'caf\xe9' "caf$r"
check $'\xff\xfe' "$r$r"
check $'a\xc0\xaf' "a$r$r"
check $'\xe0\x80\xaf' "$r$r$r"
check $'\xed\xa0\x80' "$r$r$r"
check $'\xf4\x90\x80\x80' "$r$r$r$r"
check $'\xe2\x82' "$r"
check $'x\xef\xbf\xbe\xef\xbf\xbf' "x$r$r"
check $'a\x01b\x1b[0m' "a${r}b$r[0m"
check $'\x7f\xc2\x85 tab\tend' $'\x7f\xc2\x85 tab\tend'
check "a<&>'\"b" 'a&lt;&amp;&gt;&apos;&quot;b'
check '-' '-'

# A fixed pseudo-random set: any byte from 1 to 255 but '/'.
seed=20240601
for ((i = 0; i < 32; i++)); do
    seed=$(((seed * 1103515245 + 12345) % 2147483648))
    length=$(((seed >> 16) % 12 + 1))
    name=
    for ((k = 0; k < length; k++)); do
        seed=$(((seed * 1103515245 + 12345) % 2147483648))
        byte=$(((seed >> 16) % 254 + 1))
        ((byte >= 0x2f)) && byte=$((byte + 1))
        printf -v ch "\\x$(printf %02x "$byte")"
        name+=$ch
    done
    check "$name"
done

echo "$runs names, $failures failed"
[[ $failures -eq 0 ]]
