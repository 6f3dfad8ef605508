#!/usr/bin/env bash
# Packs the Windows build with cpack (NSIS installer and portable zip) and puts the installer
# through its paces in a fresh Wine prefix, as a user would:
# - the zip holds the program and LICENSE.txt, and the installer shows that licence;
# - a silent install (/S) asks for no rights and installs for the current user: the program and
#   the licence in %LOCALAPPDATA%\Programs\project1, a Start-menu shortcut of the user's, the
#   entry in Programs and Features under HKCU, with the publisher, version, install date, size
#   and web links that the Apps page and package managers read; the program starts and draws;
# - the installer's version block names the program's product, version, publisher and copyright;
# - while project1 runs, a silent install or uninstall stops with a non-zero code and leaves the
#   installation whole; run with its wizard, each asks to close project1 (Retry or Cancel);
#   Cancel leaves everything as it was, Retry once project1 is closed goes on, and the
#   installer's finish page starts project1;
# - the silent uninstall removes every file, folder, shortcut and key the install made;
# - /AllUsers installs into Program Files with the entry under HKLM, and its uninstall removes
#   all of it again.
# Screenshots of the dialogs stay in BUILD_DIR/installer-windows/.
# Usage: installer-windows.sh WINDOWS_BUILD_DIR
set -euo pipefail

build=$(realpath "${1:?usage: installer-windows.sh WINDOWS_BUILD_DIR}")
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/wine.sh"
require_tools Xvfb xauth xdotool import zbarimg unzip wine wineserver wineboot cpack makensis
license=$(realpath "$(dirname "$0")/../../LICENSE.txt")
screens=$build/installer-windows
rm -rf "$screens"
mkdir -p "$screens"

open_work_folder installer stop_wine

(cd "$build" && cpack -G "NSIS;ZIP" >"$work/cpack.log" 2>&1) ||
    fail "cpack failed: $(tail -20 "$work/cpack.log")"
installer=$(ls "$build"/project1-*-win64.exe)
zip=$(ls "$build"/project1-*-win64.zip)
pass "cpack made $(basename "$installer") ($(($(stat -c %s "$installer") / 1024)) KiB) and $(basename "$zip")"

# The portable zip: the program and the licence, in a folder of the package's name.
folder=$(basename "$zip" .zip)
[[ $(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ') == \
    "$folder/LICENSE.txt $folder/project1.exe " ]] ||
    fail "the zip holds $(unzip -Z1 "$zip" | tr '\n' ' '), not project1.exe and LICENSE.txt"
unzip -p "$zip" "$folder/LICENSE.txt" | cmp -s - "$license" ||
    fail "the zip's LICENSE.txt is not the repository's"
pass "the zip holds project1.exe and LICENSE.txt"
# The licence page shows LICENSE.txt; no text of CPack's own stands in for it.
script=$build/_CPack_Packages/win64/NSIS/project.nsi
grep -qxF "!insertmacro MUI_PAGE_LICENSE \"$license\"" "$script" ||
    fail "the installer's licence page does not show $license"
! grep -qE 'created using CPack|No license provided|example\.org|project1 developers' "$script" ||
    fail "the installer's script holds placeholders: $(grep -E 'created using CPack|No license provided|example\.org|project1 developers' "$script")"
pass "the installer's licence page shows LICENSE.txt; no placeholder in its script"
# The installer's version block says what the program's does, read with Debian's python3-pefile:
# product, version, publisher and the copyright notice of LICENSE.txt.
version=$(basename "$installer" -win64.exe)
version=${version#project1-}
/usr/bin/python3 "$(dirname "$0")/../win32/resources.py" "$build/project1.exe" \
    "$(dirname "$0")/../../app/icons/project1.ico" "$version" "$license" "$installer" ||
    fail "the installer's version block is not the program's"
pass "the installer's version block names project1 $version, its publisher and its copyright"
# What the build was told of its publisher and its web address, which the entry shows.
defined() {
    sed -n "s/^!define $1 \"\(.*\)\"\$/\1/p" "$script"
}
publisher=$(defined PUBLISHER)
homepage=$(defined HOMEPAGE)
[[ -n $publisher ]] || fail "the installer's script names no publisher"

start_x_server "$work"
start_wine_prefix "$work"

# Every file and folder of the prefix's drive C:, to tell what the installer added.
files_of_prefix() {
    (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 | sort)
}
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\project1'
# The entry in Programs and Features under ROOT (HKCU or HKLM), as "name value" lines.
entry_in() {
    wine reg query "$1\\$uninstall_key" /reg:64 2>/dev/null | tr -d '\r' |
        awk '$2 ~ /^REG_/ { name = $1; $1 = $2 = ""; sub(/^ +/, ""); print name, $0 }'
}
# Waits until every process of the prefix has ended: the uninstaller returns at once and goes on
# as a copy of itself, which removes its original.
settle() {
    timeout 120 wineserver -w || fail "Wine's processes did not end within two minutes"
}
# A window of the installer or uninstaller, or of its message boxes, by its title.
find_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1
}
window_is_up() {
    [[ -n $(find_window "$1") ]]
}
# Presses KEY in the window titled TITLE, once it has the keyboard focus.
press_in() {
    local window
    window=$(find_window "$1")
    xdotool windowfocus "$window" 2>/dev/null || true
    wait_for "$patience" eval '[[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]' ||
        fail "the window titled $1 does not take the keyboard focus"
    xdotool key --clearmodifiers "$2"
}
ended() {
    ! kill -0 "$1" 2>/dev/null
}
# await PID WHAT: waits, a minute at most, for the background process PID to end, and puts its
# exit status in $status.
await() {
    wait_for 60 ended "$1" || { kill "$1"; fail "$2 did not end"; }
    status=0
    wait "$1" || status=$?
}
# A screenshot of the window titled TITLE into NAME.png; fails while there is none.
shoot_window() {
    local window
    window=$(find_window "$1")
    [[ -n $window ]] && timeout 10 import -window "$window" "$screens/$2.png" 2>/dev/null
}

# installed_as SCOPE FOLDER START_MENU ROOT: after an install, the program, the licence and the
# uninstaller in FOLDER, its shortcut in START_MENU, its entry under ROOT and under no other.
installed_as() {
    local scope=$1 folder=$2 menu=$3 root=$4 other file
    for file in "$folder/project1.exe" "$folder/LICENSE.txt" "$folder/Uninstall.exe"; do
        grep -qxF "$file" "$work/installed.txt" || fail "$scope: the install did not put $file in place"
    done
    cmp -s "$WINEPREFIX/drive_c/$folder/LICENSE.txt" "$license" ||
        fail "$scope: the installed LICENSE.txt is not the repository's"
    grep -qxF "$menu/project1.lnk" "$work/installed.txt" ||
        fail "$scope: no shortcut $menu/project1.lnk: $(grep -i '\.lnk$' "$work/installed.txt" | tr '\n' ' ')"
    entry_in "$root" >"$work/entry.txt"
    grep -qx 'DisplayName project1' "$work/entry.txt" || fail "$scope: no entry under $root"
    grep -q '^UninstallString .*Uninstall.exe' "$work/entry.txt" ||
        fail "$scope: the entry names no uninstaller: $(cat "$work/entry.txt")"
    ! grep -qiE 'example\.org|project1 developers' "$work/entry.txt" ||
        fail "$scope: the entry shows a placeholder: $(cat "$work/entry.txt")"
    # What the Apps page and package managers read of it.
    value_of() {
        sed -n "s/^$1 //p" "$work/entry.txt"
    }
    [[ $(value_of Publisher) == "$publisher" ]] ||
        fail "$scope: the entry's publisher is '$(value_of Publisher)', not '$publisher'"
    [[ $(value_of DisplayVersion) == "$version" ]] ||
        fail "$scope: the entry's version is '$(value_of DisplayVersion)', not $version"
    [[ $(value_of InstallDate) == "$day_before" || $(value_of InstallDate) == "$(date +%Y%m%d)" ]] ||
        fail "$scope: the entry's install date is '$(value_of InstallDate)', not today ($day_before)"
    # The size in KiB, as a DWORD (0x...): at least the program's own.
    local size=$(($(value_of EstimatedSize)))
    ((size >= $(stat -c %s "$build/project1.exe") / 1024)) ||
        fail "$scope: the entry's estimated size is $size KiB, less than project1.exe"
    local link
    for link in URLInfoAbout HelpLink; do
        [[ $(value_of $link) == "$homepage" ]] ||
            fail "$scope: the entry's $link is '$(value_of $link)', not '$homepage'"
    done
    other=HKLM
    [[ $root == HKCU ]] || other=HKCU
    [[ -z $(entry_in "$other") ]] || fail "$scope: an entry under $other too"
    pass "$scope: $(wc -l <"$work/installed.txt") files and folders in $folder and the shortcut in $menu; the entry under $root: $(value_of Publisher), $(value_of DisplayVersion), installed $(value_of InstallDate), $size KiB, ${homepage:-no web address}"
}

# uninstalled SCOPE: nothing of the install is left, files, folders or keys.
uninstalled() {
    files_of_prefix >"$work/now.txt"
    local left
    left=$(comm -12 "$work/installed.txt" "$work/now.txt")
    [[ -z $left ]] || fail "$1: the uninstall left $(echo "$left" | tr '\n' ' ')"
    [[ -z $(entry_in HKCU)$(entry_in HKLM) ]] || fail "$1: the entry in Programs and Features is still there"
    pass "$1: the uninstall removed every file, folder, shortcut and key the install made"
}

# whole SCOPE WHAT: the installation is as the install left it, while project1 runs.
whole() {
    files_of_prefix >"$work/now.txt"
    [[ -z $(comm -23 "$work/installed.txt" "$work/now.txt") ]] ||
        fail "$2 removed $(comm -23 "$work/installed.txt" "$work/now.txt" | tr '\n' ' ')"
    cmp -s "$WINEPREFIX/drive_c/$folder/project1.exe" "$build/project1.exe" ||
        fail "$2 changed project1.exe"
    [[ -n $(entry_in HKCU) ]] || fail "$2 removed the entry in Programs and Features"
}

# For the current user, silently. ---------------------------------------------------------------
files_of_prefix >"$work/before.txt"
day_before=$(date +%Y%m%d)
wine "$installer" /S || fail "the silent install failed with status $?"
settle
files_of_prefix | comm -13 "$work/before.txt" - >"$work/installed.txt"
folder=$(grep '/AppData/Local/Programs/project1/project1.exe$' "$work/installed.txt" | sed 's|/project1.exe$||') ||
    fail "no project1.exe under the user's AppData\\Local\\Programs: $(grep 'project1.exe' "$work/installed.txt")"
user_menu=$(dirname "$folder" | sed 's|/AppData/Local/Programs$|/AppData/Roaming/Microsoft/Windows/Start Menu/Programs|')
installed_as "for the current user" "$folder" "$user_menu" HKCU

# The installed program starts and draws.
windows_folder="C:${folder#.}"
start_project1 wine "${windows_folder//\//\\}\\project1.exe"
click_at "$edit_x" "$edit_y"
xdotool type --delay 4 1234567
click_at "$draw_x" "$draw_y"
picture_reads() {
    shoot_picture_into "$work/picture.png"
    [[ $(zbarimg --quiet --nodbus "$work/picture.png" 2>/dev/null) == EAN-8:12345670 ]]
}
wait_for "$patience" picture_reads || fail "the installed program's picture does not read as 12345670"
pass "the installed program draws EAN-8 12345670, read by zbarimg"

# While it runs. The uninstaller runs in place (_?=) so that its status is its own.
uninstaller="${windows_folder//\//\\}\\Uninstall.exe"
status=0
wine "$installer" /S || status=$?
((status == 2)) || fail "a silent install over the running program ended with status $status, not 2"
whole "for the current user" "a silent install over the running program"
status=0
wine "$uninstaller" /S "_?=${windows_folder//\//\\}" || status=$?
((status == 2)) || fail "a silent uninstall of the running program ended with status $status, not 2"
whole "for the current user" "a silent uninstall of the running program"
pass "while project1 runs, a silent install and a silent uninstall stop with status 2 and change nothing"

# With the wizard: the question comes first; Cancel (Esc) leaves everything as it was.
ask_and_cancel() {
    local what=$1 title=$2 shot=$3
    shift 3
    wine "$@" >/dev/null 2>&1 &
    local pid=$!
    wait_for 20 shoot_window "$title" "$shot" || fail "$what over the running program asked nothing"
    press_in "$title" Escape
    await "$pid" "$what, cancelled,"
    ((status == 2)) || fail "$what, cancelled, ended with status $status, not 2"
    whole "for the current user" "$what, cancelled,"
}
ask_and_cancel "the install" '^project1 Setup$' running-install "$installer"
ask_and_cancel "the uninstall" '^project1 Uninstall$' running-uninstall "$uninstaller" \
    "_?=${windows_folder//\//\\}"
pass "with the wizard, the install and the uninstall ask to close the running project1; Cancel changes nothing"

# Retry, once project1 is closed: the install goes on through its pages (Enter takes each one's
# default button) to the finish page, whose "Start project1" is ticked.
wine "$installer" >/dev/null 2>&1 &
installer_pid=$!
wait_for 20 window_is_up '^project1 Setup$' || fail "the install over the running program asked nothing"
click_at "$close_x" "$close_y"
await "$project1_pid" project1
((status == 0)) || fail "project1 ended with status $status"
project1_pid=""
press_in '^project1 Setup$' Return
# Under load Wine may take a page's key before it shows the page: each page is taken once it
# shows something other than the last one, and the round ends with the installer.
new_page() {
    ended "$installer_pid" && return
    shoot_window '^project1 Setup' "wizard-$1" || return 1
    [[ -z $previous ]] ||
        [[ $(compare -metric AE "$screens/wizard-$1.png" "$previous" null: 2>&1) != 0 ]]
}
previous=""
for ((page = 1; ; page++)); do
    ((page <= 10)) || fail "the installer's wizard did not end after 10 pages"
    wait_for 30 new_page "$page" || {
        import -window root "$screens/failure-screen.png"
        fail "the installer's wizard went away or stood still before its page $page"
    }
    ended "$installer_pid" && break
    press_in '^project1 Setup' Return
    previous=$screens/wizard-$page.png
done
await "$installer_pid" "the install with its wizard"
((status == 0)) || fail "the install with its wizard ended with status $status"
wait_for 20 find_main_window || fail "the finish page did not start project1"
pass "Retry once project1 is closed: the install goes on, and its finish page starts project1"
click_at "$close_x" "$close_y"
main_window_gone() {
    ! find_main_window
}
wait_for 20 main_window_gone || fail "the project1 the finish page started does not close"
settle

wine "$uninstaller" /S || fail "the silent uninstall failed with status $?"
settle
uninstalled "for the current user"

# For every user. -------------------------------------------------------------------------------
files_of_prefix >"$work/before.txt"
day_before=$(date +%Y%m%d)
wine "$installer" /S /AllUsers || fail "the silent install for every user failed with status $?"
settle
files_of_prefix | comm -13 "$work/before.txt" - >"$work/installed.txt"
installed_as "for every user" "./Program Files/project1" \
    "./ProgramData/Microsoft/Windows/Start Menu/Programs" HKLM
command=$(grep '^QuietUninstallString ' "$work/entry.txt" | cut -d' ' -f2-)
[[ $command == '"C:\Program Files\project1\Uninstall.exe" /AllUsers /S' ]] ||
    fail "the entry's quiet uninstall is $command"
wine 'C:\Program Files\project1\Uninstall.exe' /AllUsers /S ||
    fail "the silent uninstall for every user failed with status $?"
settle
uninstalled "for every user"

echo "installer-windows: $checks checks passed"
