#!/usr/bin/env bash
# Installs the .deb on a minimal Debian 12, as on a user's fresh machine, and runs it there:
# debootstrap --variant=minbase from this machine's own apt sources, `apt-get install
# --no-install-recommends` of the package, project1 started inside that root on a private Xvfb.
# Checks that the window there looks exactly like the build tree's program given the same fonts,
# that its instructions reach no edge of their box and its interface font is a proportional sans
# face, that a drawn code reads back with zbarimg, and that `apt-get purge` leaves none of the
# package's files behind.
# The minimal system is kept as a tarball in CACHE_DIR with the packages it downloaded, so a
# second run needs neither debootstrap nor the downloads again; without the cache it makes both.
# Needs root (debootstrap, mount, chroot) and Debian's mirror.
# Usage: clean-install.sh BUILD_DIR CACHE_DIR
set -euo pipefail

usage="usage: clean-install.sh BUILD_DIR CACHE_DIR"
build=$(realpath "${1:?$usage}")
cache=${2:?$usage}
suite=bookworm
program=$build/project1
here=$(dirname "$(realpath "$0")")

if [[ $(id -u) -ne 0 ]]; then
    if sudo -n true 2>/dev/null; then
        exec sudo -n --preserve-env=PATH bash "$0" "$@"
    fi
    echo "SKIP: needs root for debootstrap, mount and chroot" >&2
    exit 77
fi

source "$here/xsession.sh"
require_tools debootstrap chroot mount umount findmnt tar cpack dpkg-deb apt-get Xvfb xauth \
    xdotool import convert compare zbarimg fc-match

mkdir -p "$cache"
cache=$(realpath "$cache")
work=$build/clean-install
root=$work/root
mounts=() # mounted inside the root, in the order they were mounted

# Unmounts in reverse order; the root is only removed once nothing is mounted below it.
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null ||
            echo "could not unmount ${mounts[i]}" >&2
    done
    mounts=()
}

finish() {
    local status=$?
    stop_x_session
    unmount_all
    if [[ -d $root ]]; then
        if findmnt -rn -o TARGET | grep -q "^$root"; then
            echo "something is still mounted under $root; left in place" >&2
        else
            rm -rf --one-file-system "$root"
        fi
    fi
    if ((status == 0)); then
        rm -rf --one-file-system "$work"
    else
        echo "screenshots and logs kept in $work" >&2
    fi
}
trap finish EXIT
trap 'exit 130' INT TERM

# Runs a command as root inside the minimal system, with a plain environment.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

# Mounts $1 (a source or "proc") at $2 inside the root.
mount_in_root() {
    local source=$1 target=$root$2
    mkdir -p "$target"
    if [[ $source == proc ]]; then
        mount -t proc proc "$target"
    else
        mount --bind "$source" "$target"
    fi
    mounts+=("$target")
}

# "deb URI SUITE main" for each of this machine's Debian sources of the suite, its updates and
# its security fixes.
debian_sources() {
    apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
        awk -v suite="$suite" '$1 == "deb" && $4 == "main" &&
            ($3 == suite || $3 == suite "-updates" || $3 == suite "-security") {print "deb", $2, $3, "main"}' |
        sort -u
}

# The minimal system, from the cached tarball or made afresh (and then cached).
make_root() {
    local base=$cache/$suite-minbase.tar mirror
    mkdir -p "$cache/archives/partial"
    if [[ -f $base ]]; then
        echo "# minimal $suite from $base"
        mkdir -p "$root"
        tar -C "$root" -xf "$base"
        return
    fi
    mirror=$(debian_sources | awk -v suite="$suite" '$3 == suite {print $2; exit}')
    [[ -n $mirror ]] || fail "this machine's apt sources hold no Debian $suite: $(debian_sources)"
    echo "# debootstrap --variant=minbase $suite from $mirror (a few minutes)"
    debootstrap --variant=minbase --cache-dir="$cache/archives" "$suite" "$root" "$mirror" \
        >"$work/debootstrap.log" 2>&1 ||
        fail "debootstrap failed; the end of its log: $(tail -n 20 "$work/debootstrap.log")"
    debian_sources >"$root/etc/apt/sources.list"
    tar -C "$root" -cf "$base.partial" . && mv "$base.partial" "$base"
}

# Whether text reaches the right edge of the instructions' box, where it is cut off, as it was
# with a monospaced face.
instructions_are_clipped() {
    local shot=$1 minimum
    # The box's last four columns must hold no text.
    minimum=$(convert "$shot" -crop "4x${place_height[Label2]}+$((place_left[Label2] + \
        place_width[Label2] - 4))+${place_top[Label2]}" +repage -colorspace Gray \
        -format '%[fx:minima]' info:)
    awk -v m="$minimum" 'BEGIN {exit !(m < 0.5)}'
}

window_shot() {
    import -window root -crop "${place_width[TForm1]}x${place_height[TForm1]}+$window_x+$window_y" \
        +repage "$1"
}

# Takes screenshots of the window into FILE until it is painted: the picture white inside its
# black frame, and the whole window as in the screenshot before.
window_painted() {
    local shot=$1 x=${place_left[Image1]} y=${place_top[Image1]}
    [[ ! -f $shot ]] || mv "$shot" "$shot.before"
    window_shot "$shot"
    [[ $(convert "$shot" -format "%[fx:p{$x,$y}.intensity] %[fx:p{$((x + 1)),$((y + 1))}.intensity]" \
        info:) == "0 1" && -f $shot.before ]] && same_pictures "$shot" "$shot.before"
}

# The picture reads as CODE ("EAN-8:12345670") with zbarimg; its screenshot goes to FILE.
picture_reads() {
    shoot_picture_into "$2"
    [[ $(zbarimg --quiet --nodbus "$2" 2>/dev/null) == "$1" ]]
}

# Starts a program in the X server, checks its window and draws EAN-8 1234567 in it; leaves
# screenshots of the window at start and after the drawing as $work/$1-start.png and -drawn.png.
exercise() {
    local name=$1 launcher=$2
    start_project1 "$launcher"
    ((window_x == place_left[TForm1] && window_y == place_top[TForm1])) ||
        fail "$name: the window opened at $window_x,$window_y, not at" \
            "${place_left[TForm1]},${place_top[TForm1]}"
    focus_main_window
    # The pointer away from the window, where the last run's Close left it: a hovered button
    # looks different.
    xdotool mousemove --sync 0 0
    wait_for "$patience" window_painted "$work/$name-start.png" ||
        fail "$name: the window is not painted with its picture cleared ($work/$name-start.png)"
    type_input 1234567
    click_at "$draw_x" "$draw_y"
    local picture=$work/$name-picture.png
    wait_for "$patience" picture_reads EAN-8:12345670 "$picture" ||
        fail "$name: zbarimg read '$(zbarimg --quiet --nodbus "$picture" 2>/dev/null)' from the" \
            "picture, expected EAN-8:12345670"
    window_shot "$work/$name-drawn.png"
    click_at "$close_x" "$close_y"
    wait_for "$patience" eval '! kill -0 "$project1_pid" 2>/dev/null' || fail "$name: Close does not end it"
    wait "$project1_pid" || true
    project1_pid=""
}

same_pictures() {
    [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]
}

# A run that was killed may have left its mounts; they go before its files do.
for target in $(findmnt -rn -o TARGET | grep "^$work/" | sort -r); do
    umount "$target" || umount -l "$target" || fail "cannot unmount $target, left by an earlier run"
done
rm -rf --one-file-system "$work"
mkdir -p "$work"

echo "# building the package"
cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
debs=("$work"/deb/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made ${#debs[@]} packages: ${debs[*]}"
deb=${debs[0]}

make_root
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_in_root proc /proc
mount_in_root /dev /dev
mount_in_root "$cache/archives" /var/cache/apt/archives
# The X server is reached through its abstract socket, which a chroot does not hide.

echo "# apt-get install --no-install-recommends $(basename "$deb")"
cp "$deb" "$root/tmp/project1.deb"
{ in_root apt-get update && in_root apt-get install -y --no-install-recommends /tmp/project1.deb; } \
    >"$work/apt-install.log" 2>&1 ||
    fail "installing the package failed: $(tail -n 20 "$work/apt-install.log")"
fonts=$(in_root dpkg-query -W -f '${db:Status-Abbrev}${Package}\n' 'fonts-*' | awk '/^ii/ {printf "%s ", $2}')
pass "installed in a minimal $suite; fonts pulled in: $fonts"

# The fonts of the minimal system, for programs run outside it.
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$root/usr/share/fonts</dir>
  <cachedir>$work/fontconfig-cache</cachedir>
  <include ignore_missing="yes">$root/etc/fonts/conf.d</include>
</fontconfig>
EOF
# Qt asks fontconfig for "Sans Serif" when no desktop names an interface font.
read -r spacing family < <(FONTCONFIG_FILE=$work/fonts.conf fc-match -f '%{spacing:-0} %{family[0]}\n' 'Sans Serif')
((spacing < 90)) && [[ $family == *Sans* && $family != *Mono* ]] ||
    fail "the interface font there is $family (spacing $spacing), not a proportional sans face"
pass "the interface font there is $family, proportional"

start_x_server "$work"
cp "$XAUTHORITY" "$root/tmp/xauthority"
cat >"$work/run-in-root" <<EOF
#!/bin/sh
exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DISPLAY=$DISPLAY \
    XAUTHORITY=/tmp/xauthority XDG_RUNTIME_DIR=/tmp /usr/bin/project1
EOF
cat >"$work/run-build-tree" <<EOF
#!/bin/sh
FONTCONFIG_FILE="$work/fonts.conf" exec "$program"
EOF
chmod +x "$work/run-in-root" "$work/run-build-tree"

exercise installed "$work/run-in-root"
pass "installed: the window opens at ${place_left[TForm1]},${place_top[TForm1]} and draws EAN-8" \
    "1234567 as zbarimg reads it"
! instructions_are_clipped "$work/installed-start.png" ||
    fail "installed: the instructions run into the right edge of their box ($work/installed-start.png)"
pass "installed: the instructions end inside their box"

exercise build-tree "$work/run-build-tree"
for state in start drawn; do
    same_pictures "$work/installed-$state.png" "$work/build-tree-$state.png" ||
        fail "the installed window differs from the build tree's ($state):" \
            "$work/installed-$state.png, $work/build-tree-$state.png"
done
pass "installed: pixel for pixel the build tree's window on the same fonts, before and after Draw"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}')
echo "# apt-get purge project1"
in_root apt-get purge -y project1 >"$work/apt-purge.log" 2>&1 ||
    fail "apt-get purge failed: $(tail -n 20 "$work/apt-purge.log")"
left=()
for file in $files; do
    [[ -e $root$file || -L $root$file ]] && left+=("$file")
done
((${#left[@]} == 0)) || fail "apt-get purge left ${left[*]}"
status=$(in_root dpkg-query -W -f '${db:Status-Status}' project1 2>/dev/null || true)
[[ -z $status || $status == not-installed ]] || fail "project1 is still known to dpkg as $status"
pass "apt-get purge removes all $(wc -w <<<"$files") files of the package"

echo "clean_install: $checks checks passed; fonts: $fonts"
