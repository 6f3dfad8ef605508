#!/usr/bin/env bash
# Builds every package twice, from two clones of the repository's last commit, and compares them
# byte for byte: the .deb (preset linux, cpack), project1.exe, its installer and its zip
# (windows-installer), the page and the site's files (page). The second build differs from the
# first in all a build must not depend on: the folder's path, the time (it starts minutes later,
# from a newer checkout), the user (when run as root, an unprivileged one with a home of its own),
# the umask, the time zone and the locale. Neither sets anything: both run in an environment
# holding only a path, a home, a user, a locale and a time zone, so the build takes its dates
# from the commit as it does for anyone. Names the first file that differs, and shows a table of
# all of them.
# Usage: reproducible.sh [SOURCE_DIR]   (the repository whose HEAD is built; by default this one)
set -euo pipefail

# One build, run as its user: reproducible.sh --build CHECKOUT LOG
if [[ ${1:-} == --build ]]; then
    cd "$2"
    exec >"$3" 2>&1
    jobs=$(nproc)
    set -x
    cmake --preset linux
    cmake --build --preset linux --parallel "$jobs"
    (cd build/release && cpack -G DEB)
    cmake --preset windows-installer
    cmake --build --preset windows-installer --parallel "$jobs"
    cpack --preset windows-installer
    cmake --preset page
    cmake --build --preset page --parallel "$jobs"
    exit 0
fi

source_dir=$(realpath "${1:-$(dirname "$0")/../..}")
script=$(realpath "$0")
commit=$(git -C "$source_dir" rev-parse HEAD)
work=$(mktemp -d /tmp/project1-reproducible.XXXXXX)
# The builds, their logs and file lists go once the builds agree; where they differ, or a build
# fails, they stay, to be compared further (diffoscope).
# The second build's user must reach its folder.
chmod 755 "$work"
echo "# building in $work"

fail() {
    echo "FAIL: $*"
    exit 1
}

# build NAME CHECKOUT_FOLDER UMASK TZ LANG [USER_ID]: clones the commit into CHECKOUT_FOLDER
# under work/NAME with the umask and builds it there as the user (this one by default).
build() {
    local name=$1 checkout=$work/$1/$2 mask=$3 zone=$4 locale=$5 uid=${6:-}
    local home=$work/$name/home start=$SECONDS
    mkdir -p "$home"
    (umask "$mask" && git clone --quiet --no-checkout "$source_dir" "$checkout" &&
        git -C "$checkout" checkout --quiet --detach "$commit") || fail "cannot clone $source_dir"
    local as=() user
    user=$(id -un)
    if [[ -n $uid ]]; then
        chown -R "$uid:$uid" "$work/$name"
        as=(setpriv --reuid="$uid" --regid="$uid" --clear-groups --)
        user=$(getent passwd "$uid" | cut -d: -f1)
    fi
    if ! (umask "$mask" && "${as[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" \
        USER="$user" LOGNAME="$user" LANG="$locale" TZ="$zone" \
        bash "$script" --build "$checkout" "$work/$name/build.log"); then
        tail -n 30 "$work/$name/build.log"
        fail "the $name build failed; its log is $work/$name/build.log"
    fi
    echo "# $name build: $checkout, as $user, umask $mask, TZ=$zone, LANG=$locale: $((SECONDS - start)) s"
}

build first project1 022 UTC C.UTF-8
# A newer checkout, at least a second later than the first build's files.
sleep 1
second_uid=""
((EUID != 0)) || second_uid=$(id -u nobody)
build second another/checkout-of-project1 077 Pacific/Kiritimati C "$second_uid"

# The packages of one build, as paths relative to its checkout.
packages() {
    (cd "$1" && ls build/release/project1_*.deb build/windows/project1.exe \
        build/windows/project1-*-win64.exe build/windows/project1-*-win64.zip \
        build/web/project1.html && find build/web/site -type f | sort)
}
first=$work/first/project1
second=$work/second/another/checkout-of-project1
packages "$first" >"$work/first.txt" || fail "the first build lacks a package: $(cat "$work/first.txt")"
packages "$second" >"$work/second.txt" || fail "the second build lacks a package"
cmp -s "$work/first.txt" "$work/second.txt" ||
    fail "the builds made different files: $(diff "$work/first.txt" "$work/second.txt" | tr '\n' ' ')"

differing=()
printf '%-45s %10s  %s\n' file bytes same
while read -r file; do
    if cmp -s "$first/$file" "$second/$file"; then
        same=yes
    else
        same="NO, from $(cmp "$first/$file" "$second/$file" 2>&1 | sed -n 's/.*differ: //p' || true)"
        differing+=("$file")
    fi
    printf '%-45s %10d  %s\n' "$file" "$(stat -c %s "$first/$file")" "$same"
done <"$work/first.txt"
((${#differing[@]} == 0)) ||
    fail "${differing[0]} differs between the two builds (of ${#differing[@]} files: ${differing[*]})"
count=$(wc -l <"$work/first.txt")
rm -rf "$work"
echo "reproducible: $count files byte-identical in both builds"
