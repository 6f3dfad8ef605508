#!/usr/bin/env bash
# Installs the build into a staging folder with `cmake --install`, makes the .deb with cpack and
# unpacks it with dpkg-deb; in both trees every installed file must be there, the icons must have
# their sizes, the desktop entry and metainfo must pass their validators, the licence must be the
# repository's LICENSE.txt, and no placeholder publisher or address may be left anywhere.
# Usage: package.sh BUILD_DIR APP_ID ICON_SIZE...
set -euo pipefail
build=$(realpath "$1")
id=$2
icon_sizes=("${@:3}")
scratch=$build/package-check
license=$(realpath "$(dirname "$0")/../LICENSE.txt")
spdx=$(sed -n 's/^License: //p' "$license" | head -n 1)
placeholders='example\.org|project1 developers'
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# $1: a prefix (the folder holding bin/ and share/).
check_tree() {
    local prefix=$1 share=$1/share size file
    echo "== checking $prefix"
    [[ -x $prefix/bin/project1 ]] || fail "$prefix/bin/project1 missing or not executable"
    for size in "${icon_sizes[@]}"; do
        file=$share/icons/hicolor/${size}x${size}/apps/$id.png
        if [[ ! -f $file ]]; then
            fail "$file missing"
        elif [[ $(identify -format '%wx%h' "$file") != "${size}x${size}" ]]; then
            fail "$file is $(identify -format '%wx%h' "$file"), not ${size}x${size}"
        fi
    done
    [[ -f $share/icons/hicolor/scalable/apps/$id.svg ]] || fail "scalable $id.svg missing"
    # The licence, with the notice of the digit font inside the program, as the copyright file.
    cmp -s "$share/doc/project1/copyright" "$license" ||
        fail "$share/doc/project1/copyright missing or not $license"
    ! grep -rIE "$placeholders" "$prefix" || fail "$prefix: placeholders in the files above"
    file=$share/applications/$id.desktop
    if [[ -f $file ]]; then
        desktop-file-validate "$file" || fail "$file does not validate"
    else
        fail "$file missing"
    fi
    file=$share/metainfo/$id.metainfo.xml
    if [[ -f $file ]]; then
        appstreamcli validate --no-net "$file" || fail "$file does not validate"
        grep -qF "<project_license>$spdx</project_license>" "$file" ||
            fail "$file does not declare LICENSE.txt's $spdx"
    else
        fail "$file missing"
    fi
    # The entry, the metainfo and the icons together, as a software centre reads them.
    appstreamcli validate-tree --no-net "$(dirname "$prefix")" || fail "$prefix: tree does not validate"
}

rm -rf "$scratch"
mkdir -p "$scratch"

cmake --install "$build" --prefix "$scratch/staging/usr" >/dev/null
check_tree "$scratch/staging/usr"

cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null
debs=("$scratch"/deb/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    fail "cpack made ${#debs[@]} packages: ${debs[*]}"
else
    echo "== $(basename "${debs[0]}")"
    dpkg-deb --field "${debs[0]}" Package Version Depends Maintainer
    ! dpkg-deb --field "${debs[0]}" | grep -E "$placeholders" ||
        fail "the package's fields hold placeholders"
    # Besides the libraries dpkg-shlibdeps finds: the fonts, which the program looks up by name.
    depends=$(dpkg-deb --field "${debs[0]}" Depends)
    for package in fonts-dejavu-core libqt6widgets6; do
        [[ ",$depends," =~ [,\ ]$package[,\ ] ]] || fail "Depends lacks $package: $depends"
    done
    dpkg-deb -x "${debs[0]}" "$scratch/deb-root"
    check_tree "$scratch/deb-root/usr"
fi

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "all installed files present and valid"
