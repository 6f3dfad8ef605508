#!/usr/bin/env bash
# Packs the Windows build with cpack (NSIS installer and portable zip) and puts the installer
# through its paces in a fresh Wine prefix: a silent install (/S) puts project1.exe, the
# uninstaller, a Start-menu shortcut and an entry in Programs and Features in place; the
# installed program starts and draws a code that zbarimg reads; the silent uninstall removes
# every file the install added, and the entry.
# Usage: installer-windows.sh WINDOWS_BUILD_DIR
set -euo pipefail

build=$(realpath "${1:?usage: installer-windows.sh WINDOWS_BUILD_DIR}")
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/wine.sh"
require_tools Xvfb xauth xdotool import zbarimg unzip wine wineserver wineboot cpack makensis

open_work_folder installer stop_wine

(cd "$build" && cpack -G "NSIS;ZIP" >"$work/cpack.log" 2>&1) ||
    fail "cpack failed: $(tail -20 "$work/cpack.log")"
installer=$(ls "$build"/project1-*-win64.exe)
zip=$(ls "$build"/project1-*-win64.zip)
pass "cpack made $(basename "$installer") ($(stat -c %s "$installer") bytes) and $(basename "$zip")"

# The portable zip: the program and its digit font's licence, in a folder of the package's name.
folder=$(basename "$zip" .zip)
[[ $(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ') == \
    "$folder/digit-font-LICENSE.txt $folder/project1.exe " ]] ||
    fail "the zip holds $(unzip -Z1 "$zip" | tr '\n' ' '), not project1.exe and the font licence"
pass "the zip holds project1.exe and the digit font's licence"

start_x_server "$work"
start_wine_prefix "$work"

# Every file of the prefix's drive C: and user folders, to tell what the installer added.
files_of_prefix() {
    (cd "$WINEPREFIX/drive_c" && find . -type f -o -type l | sort)
}
uninstall_entry() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:64 \
        2>/dev/null | tr -d '\r' | grep -i 'DisplayName.*project1'
}

files_of_prefix >"$work/before.txt"
wine "$installer" /S || fail "the silent install failed with status $?"
wineserver -w
files_of_prefix >"$work/after.txt"
comm -13 "$work/before.txt" "$work/after.txt" >"$work/installed.txt"
program_dir="Program Files/project1"
for file in "./$program_dir/project1.exe" "./$program_dir/digit-font-LICENSE.txt" \
    "./$program_dir/Uninstall.exe"; do
    grep -qxF "$file" "$work/installed.txt" || fail "the install did not put $file in place"
done
grep -q '/Start Menu/Programs/project1/project1.lnk$' "$work/installed.txt" ||
    fail "no Start-menu shortcut: $(grep -i '\.lnk$' "$work/installed.txt" | tr '\n' ' ')"
pass "silent install: $(wc -l <"$work/installed.txt") files, program, uninstaller and Start-menu shortcut"
uninstall_entry >/dev/null || fail "no entry for project1 in Programs and Features"
pass "an entry in Programs and Features: $(uninstall_entry | awk '{$1=$1; print}')"

# The installed program starts and draws.
start_project1 wine "C:\\Program Files\\project1\\project1.exe"
click_at "$edit_x" "$edit_y"
xdotool type --delay 4 1234567
click_at "$draw_x" "$draw_y"
picture_reads() {
    shoot_picture_into "$work/picture.png"
    [[ $(zbarimg --quiet --nodbus "$work/picture.png" 2>/dev/null) == EAN-8:12345670 ]]
}
wait_for 10 picture_reads || fail "the installed program's picture does not read as 12345670"
pass "the installed program draws EAN-8 12345670, read by zbarimg"
click_at "$close_x" "$close_y"
status=0
wait "$project1_pid" || status=$?
project1_pid=""
((status == 0)) || fail "the installed program ended with status $status"
pass "the installed program closes with status 0"

# The uninstaller copies itself to a temporary folder and returns at once; wineserver -w waits
# for the copy to finish.
wine "C:\\Program Files\\project1\\Uninstall.exe" /S || fail "the silent uninstall failed"
wineserver -w
left=$(while read -r file; do [[ ! -e $WINEPREFIX/drive_c/$file ]] || echo "$file"; done \
    <"$work/installed.txt")
[[ -z $left ]] || fail "the uninstall left $(echo "$left" | tr '\n' ' ')"
[[ ! -d "$WINEPREFIX/drive_c/$program_dir" ]] || fail "the uninstall left the program's folder"
! uninstall_entry >/dev/null || fail "the entry in Programs and Features is still there"
pass "silent uninstall removes every installed file, the folder and the entry"

echo "installer-windows: $checks checks passed"
