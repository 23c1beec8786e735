#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program under a real X server with a window manager (Xvfb and
# openbox) and checks what only shows there:
#   - with Is3D=1 stored, the 3-D window shows at start, and Alt+F4 on the main
#     window (the normal end of the program) stores Is3D=1 again;
#   - three runs leave the stored placement of both windows unchanged;
#   - F1 shows the help, and Esc in the active help window hides it; Esc in the
#     3-D window hides the help too and leaves the 3-D window open;
#   - F4 shows the sample chooser, Esc closes it, and Down and Enter in it open
#     the second sample under its standard name; Ctrl+Z undoes the open and
#     Ctrl+Y redoes it.
#   - the window widens with the editor panel as Ctrl+wheel or Ctrl+= zoom the editor, and
#     Ctrl+0 narrows it again to its width before, also to a width the user
#     gave it; zoomed to 300 %, a sample 12 cells wide keeps the whole window on
#     the screen.
# Usage: window_manager_check.sh PLENIX3D [SHOTS_DIR]
# Exits 77 (skipped) when Xvfb, openbox or xdotool is missing or openbox never starts. With SHOTS_DIR
# (and ImageMagick's import) it saves a screenshot of each step there.
set -u

program=${1:?usage: window_manager_check.sh PLENIX3D [SHOTS_DIR]}
shots=${2:-}
for tool in Xvfb openbox xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/deps.sh test installs it)"
        exit 77
    fi
done

main_title="Заполнение 2 или 3-мерного поля фигурками"
view_title="3-мерный показ"
help_title="Справка по программе"
samples_title="Примеры задач"
limit=60 # seconds for anything to happen

work=$(mktemp -d 2>/dev/null || mktemp -d -p /tmp) || { echo "FAIL: no temporary folder"; exit 1; }
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# --- the X server and the window manager ---------------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 $((limit * 10))); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# openbox may give up when the server is still busy starting on a loaded
# machine: start it again while it is not running (a few times at most).
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_starts=1
for _ in $(seq 1 $((limit * 10))); do
    xdotool get_desktop >/dev/null 2>&1 && break
    if ! kill -0 "$wm_pid" 2>/dev/null && [ "$wm_starts" -lt 5 ]; then
        sleep 0.5
        openbox >>"$work/openbox.log" 2>&1 &
        wm_pid=$!
        wm_starts=$((wm_starts + 1))
    fi
    sleep 0.1
done
xdotool get_desktop >/dev/null 2>&1 || {
    # The machine, not the program: skipped like a missing tool.
    echo "SKIP: openbox did not start ($wm_starts tries)"
    cat "$work/openbox.log"
    exit 77
}

# The program keeps its settings next to itself when it may write there.
cp "$program" "$work/plenix3d"
ini="$work/Plenix3D.ini"
# Leaks at exit are the sanitizer tests' business; here the program must end cleanly.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export QT_QPA_PLATFORM=xcb

# --- helpers ---------------------------------------------------------------------
# The visible window of the running program with exactly this title; empty if none.
window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
            echo "$id"
            return
        fi
    done
}
wait_shown() {
    local id=""
    for _ in $(seq 1 $((limit * 10))); do
        id=$(window "$1")
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
wait_hidden() {
    for _ in $(seq 1 $((limit * 10))); do
        [ -z "$(window "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}
# Gives a window the focus and waits until the window manager has made it active.
activate() {
    for _ in $(seq 1 $((limit * 10))); do
        xdotool windowactivate "$1" 2>/dev/null
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
shot() {
    [ -n "$shots" ] && command -v import >/dev/null && import -window root "$shots/$1.png"
}
key_of() { # key_of SECTION KEY
    awk -F= -v s="[$1]" -v k="$2" '$0 == s {in_s = 1; next} /^\[/ {in_s = 0}
        in_s && $1 == k {sub(/\r$/, "", $2); print $2}' "$ini"
}
start() {
    (cd "$work" && exec ./plenix3d -) &
    app_pid=$!
    main=$(wait_shown "$main_title") || { fail "the main window did not show"; return 1; }
}
# Ends the program with Alt+F4 on the main window and waits for it to end.
end_with_alt_f4() {
    activate "$main" || fail "the main window did not become active"
    xdotool key --clearmodifiers alt+F4
    local rc=0
    for _ in $(seq 1 $((limit * 10))); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        fail "Alt+F4 on the main window did not end the program"
        kill "$app_pid"
    fi
    wait "$app_pid" || rc=$?
    app_pid=""
    [ "$rc" -eq 0 ] || fail "the program ended with status $rc"
}

# --- the 3-D window at start and at the end, and the placements ----------------
printf '[0]\nWinPosition=200,100,698,619,0\n[Opt]\nIs3D=1\n[3D]\nWinPosition=150,850,420,270,0\n' >"$ini"
main_placement=$(key_of 0 WinPosition)
view_placement=$(key_of 3D WinPosition)
for run in 1 2 3; do
    start || break
    wait_shown "$view_title" >/dev/null || fail "run $run: the 3-D window did not show at start (Is3D=1)"
    [ "$run" = 1 ] && shot wm-3d-window-at-start
    end_with_alt_f4
    [ "$(key_of Opt Is3D)" = 1 ] || fail "run $run: Alt+F4 on the main window stored Is3D=$(key_of Opt Is3D)"
    [ "$(key_of 0 WinPosition)" = "$main_placement" ] ||
        fail "run $run: the main window's placement moved: $main_placement -> $(key_of 0 WinPosition)"
    [ "$(key_of 3D WinPosition)" = "$view_placement" ] ||
        fail "run $run: the 3-D window's placement moved: $view_placement -> $(key_of 3D WinPosition)"
    echo "run $run: Is3D=$(key_of Opt Is3D), main $(key_of 0 WinPosition), 3-D $(key_of 3D WinPosition)"
done

# --- F1 and Esc ------------------------------------------------------------------
if start; then
    view=$(wait_shown "$view_title") || fail "the 3-D window did not show"
    activate "$main" || fail "the main window did not become active"
    xdotool key F1
    help=$(wait_shown "$help_title") || fail "F1 did not show the help"
    if [ -n "$help" ]; then
        activate "$help" || fail "the help window did not become active"
        shot wm-help-before-esc
        xdotool key Escape
        wait_hidden "$help_title" || fail "Esc in the active help window did not hide it"
        shot wm-help-after-esc
    fi
    if [ -n "$view" ]; then
        activate "$view" || fail "the 3-D window did not become active"
        xdotool key F1
        wait_shown "$help_title" >/dev/null || fail "F1 in the 3-D window did not show the help"
        activate "$view" || fail "the 3-D window did not become active again"
        xdotool key Escape
        wait_hidden "$help_title" || fail "Esc in the 3-D window did not hide the help"
        [ -n "$(window "$view_title")" ] || fail "Esc in the 3-D window closed it"
    fi
    end_with_alt_f4
fi

# --- F4: the sample chooser, by the keyboard alone ---------------------------------
if start; then
    activate "$main" || fail "the main window did not become active"
    xdotool key F4
    chooser=$(wait_shown "$samples_title") || fail "F4 did not show the sample chooser"
    if [ -n "$chooser" ]; then
        activate "$chooser" || fail "the sample chooser did not become active"
        shot wm-samples
        xdotool key Escape
        wait_hidden "$samples_title" || fail "Esc did not close the sample chooser"
        [ -n "$(window "$main_title")" ] || fail "Esc in the sample chooser changed the task"
        activate "$main" || fail "the main window did not become active again"
        xdotool key F4
        chooser=$(wait_shown "$samples_title") || fail "F4 did not show the sample chooser again"
        activate "$chooser" || fail "the sample chooser did not become active again"
        # The first task is selected; the next one is the pentominoes in 12 x 5.
        xdotool key Down Return
        wait_hidden "$samples_title" || fail "Enter did not close the sample chooser"
        wait_shown "$main_title (12x5_60-12)" >/dev/null ||
            fail "Enter in the sample chooser did not open the second sample under its standard name"
        shot wm-sample-opened
        # Ctrl+Z returns to the task before the open, with its title; Ctrl+Y
        # opens the sample again.
        activate "$main" || fail "the main window did not become active after the sample"
        xdotool key ctrl+z
        wait_shown "$main_title" >/dev/null || fail "Ctrl+Z did not undo opening the sample"
        xdotool key ctrl+y
        wait_shown "$main_title (12x5_60-12)" >/dev/null || fail "Ctrl+Y did not redo opening the sample"
    fi
    end_with_alt_f4
fi

# --- the window's width follows the editor panel, within the screen --------------
# The client area's width, and its right edge with the frame (when xwininfo
# and xprop can tell; xdotool's position may be a border's width off).
client_width() {
    xdotool getwindowgeometry "$1" | awk '/Geometry:/ {split($2, a, "x"); print a[1]}'
}
frame_right() {
    local x w right=0
    if command -v xwininfo >/dev/null; then
        x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    else
        x=$(xdotool getwindowgeometry "$1" | awk '/Position:/ {split($2, a, ","); print a[1]}')
    fi
    w=$(client_width "$1")
    if command -v xprop >/dev/null; then
        right=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | awk -F'= ' '{split($2, a, ", "); print a[2] + 0}')
    fi
    echo $((x + w + ${right:-0}))
}
# Waits until the client area is this wide; false when it never gets so.
wait_width() {
    for _ in $(seq 1 $((limit * 10))); do
        [ "$(client_width "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
zoom_to_300() { xdotool key ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal; }
# A fresh start: the sample opened above is neither the task named in the title
# nor unsaved work in the autosave.
sed -i '/^TaskFile=/d' "$ini"
rm -f "$work"/Current*.f3d "$work"/Current*.chk
if start; then
    activate "$main" || fail "the main window did not become active"
    before=$(client_width "$main")
    # 7 cells at 300 %: a picture 510 wide in an editor panel of 546, beside 432.
    # Seven notches of Ctrl+wheel over the figure list.
    xdotool mousemove --window "$main" 500 300 keydown ctrl click --repeat 7 --delay 50 4 keyup ctrl
    wait_width "$main" 978 || fail "Ctrl+wheel to 300 %: the window is $(client_width "$main") wide, not 978"
    shot wm-zoom-300
    xdotool key ctrl+0
    wait_width "$main" "$before" ||
        fail "back at 100 %, the window is $(client_width "$main") wide, not $before as before"
    # A width the user gives the window is where it narrows back to.
    xdotool windowsize "$main" 760 619
    wait_width "$main" 760 || fail "the window manager did not make the window 760 wide"
    zoom_to_300
    wait_width "$main" 978 || fail "zoomed again, the window is $(client_width "$main") wide, not 978"
    xdotool key ctrl+0
    wait_width "$main" 760 || fail "the width the user gave did not stay: $(client_width "$main")"
    # The pentominoes in 12 x 5 at 300 % need more than the screen.
    xdotool key F4
    chooser=$(wait_shown "$samples_title") || fail "F4 did not show the sample chooser"
    if [ -n "$chooser" ]; then
        activate "$chooser" || fail "the sample chooser did not become active"
        xdotool key Down Return
        wait_shown "$main_title (12x5_60-12)" >/dev/null || fail "the second sample did not open"
        activate "$main" || fail "the main window did not become active after the sample"
        zoom_to_300
        # The window grows step by step, and the window manager moves it after
        # each resize: wait until it has settled wide and on the screen.
        settled=""
        for _ in $(seq 1 $((limit * 10))); do
            if [ "$(client_width "$main")" -gt 1200 ] && [ "$(frame_right "$main")" -le 1280 ]; then
                settled=1
                break
            fi
            sleep 0.1
        done
        shot wm-zoom-wide-task
        [ -n "$settled" ] ||
            fail "zoomed to 300 %, the window is $(client_width "$main") wide with its right edge at $(frame_right "$main"), not wide and within the screen's 1280"
        xdotool key ctrl+0
        wait_width "$main" 760 || fail "after the wide task, the window is $(client_width "$main") wide, not 760"
    fi
    end_with_alt_f4
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures window manager check(s) failed"
    exit 1
fi
echo "window manager checks passed"
