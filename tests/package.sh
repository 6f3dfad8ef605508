#!/usr/bin/env bash
# Installs the build into a staging folder with `cmake --install`, makes the .deb with cpack and
# unpacks it with dpkg-deb; in both trees every installed file must be there, the icons must have
# their sizes, the desktop entry and metainfo must pass their validators, the copyright file must
# be machine-readable and hold LICENSE.txt's terms, the manual page must render without a
# warning, the changelog must be NEWS's, and no placeholder publisher, address or application id
# may be left anywhere. With --release (a build without the sanitizers), lintian must find
# nothing to say of the .deb, and its program must be hardened as Debian's are.
# Usage: package.sh [--release] BUILD_DIR APP_ID ICON_SIZE...
set -euo pipefail
release=false
if [[ $1 == --release ]]; then
    release=true
    shift
fi
build=$(realpath "$1")
id=$2
icon_sizes=("${@:3}")
scratch=$build/package-check
source_dir=$(realpath "$(dirname "$0")/..")
license=$source_dir/LICENSE.txt
spdx=$(sed -n 's/^License: //p' "$license" | head -n 1)
version=$(sed -n 's/^project(project1 VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
placeholders='example\.org|project1 developers'
# An application id under a domain reserved for examples and tests (RFC 2606) names nobody.
reserved_ids='^(org|com|net)\.example\.|^(example|test|invalid|localhost)\.'
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# $1: the compressed manual page. It must render without a warning, as lintian renders it, and
# name each variable the program reads from its environment.
check_manual() {
    local page=$1 warnings variable
    if [[ ! -f $page ]]; then
        fail "$page missing"
        return
    fi
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
        fail "$page does not render"
    [[ -z $warnings ]] || fail "$page renders with warnings: $warnings"
    for variable in $(grep -oE '"[A-Z][A-Z_]+"' "$source_dir/app/qt/main.cpp" | tr -d '"' |
        sort -u); do
        zgrep -q "^\.B $variable\$" "$page" || fail "$page does not describe $variable"
    done
}

# $1: the compressed changelog. It must be a Debian changelog of the package's version, made from
# NEWS, compressed with neither a name nor a time in its gzip header.
check_changelog() {
    local changelog=$1 parsed
    if [[ ! -f $changelog ]]; then
        fail "$changelog missing"
        return
    fi
    parsed=$(zcat "$changelog" | dpkg-parsechangelog -l- -S Version) ||
        fail "$changelog does not parse"
    [[ $parsed == "$version" ]] || fail "$changelog's newest entry is '$parsed', not $version"
    zgrep -qF "$(sed -n 's/^- //p' "$source_dir/NEWS" | head -n 1)" "$changelog" ||
        fail "$changelog does not hold NEWS's first item"
    # Bytes 3 to 7 of a gzip header: the flags (a stored name among them) and the time stamp.
    [[ $(od -An -tx1 -j3 -N5 "$changelog" | tr -d ' ') == 0000000000 ]] ||
        fail "$changelog's gzip header holds a name or time stamp"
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
    # The licence, with the notice of the digit font inside the program, as the copyright file
    # in the form python3-debian and lintian read.
    file=$share/doc/project1/copyright
    if [[ -f $file ]]; then
        /usr/bin/python3 "$source_dir/tests/copyright.py" "$file" "$license" ||
            fail "$file does not hold LICENSE.txt in the machine-readable form"
    else
        fail "$file missing"
    fi
    check_manual "$share/man/man1/project1.1.gz"
    check_changelog "$share/doc/project1/changelog.gz"
    ! grep -rIE "$placeholders" "$prefix" || fail "$prefix: placeholders in the files above"
    file=$share/applications/$id.desktop
    if [[ -f $file ]]; then
        desktop-file-validate "$file" || fail "$file does not validate"
    else
        fail "$file missing"
    fi
    file=$share/metainfo/$id.metainfo.xml
    if [[ -f $file ]]; then
        appstreamcli validate --no-net --pedantic "$file" || fail "$file does not validate"
        [[ $id =~ $reserved_ids ]] && fail "the application id $id is under a reserved domain"
        grep -qE '<developer id="[a-z0-9_]+\.[a-z0-9_.]+">' "$file" ||
            fail "$file names no developer with an id"
        grep -qF "<project_license>$spdx</project_license>" "$file" ||
            fail "$file does not declare LICENSE.txt's $spdx"
    else
        fail "$file missing"
    fi
    # The entry, the metainfo and the icons together, as a software centre reads them.
    appstreamcli validate-tree --no-net "$(dirname "$prefix")" || fail "$prefix: tree does not validate"
}

# $1: the .deb, $2: its program. lintian, at every level but the experimental, must find nothing
# to say: among what it would, a maintainer made from the building machine, a missing changelog
# or manual page, an unstripped program, long description lines, and no full RELRO or fortified
# calls. The stack protector, which lintian does not check, is seen in the program's imports.
check_debian() {
    local deb=$1 program=$2 output status=0
    output=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" 2>&1) ||
        status=$?
    # lintian warns when run as root, as the tests may be.
    output=$(grep -v 'running with root privileges' <<<"$output" || true)
    if ((status != 0)) || [[ -n $output ]]; then
        fail "lintian on $(basename "$deb") (status $status):"
        echo "$output" >&2
    else
        echo "lintian: nothing to report on $(basename "$deb")"
    fi
    # Read whole before grep -q ends early: readelf on a closed pipe would fail the pipeline.
    local headers
    headers=$(readelf -h -l -d -S -W --dyn-syms "$program")
    grep -qE 'FLAGS.*\bNOW\b' <<<"$headers" || fail "$program is not bound at start-up"
    grep -q GNU_RELRO <<<"$headers" || fail "$program has no RELRO segment"
    grep -q 'DYN (Position-Independent' <<<"$headers" || fail "$program is not PIE"
    grep -q ' __stack_chk_fail@' <<<"$headers" || fail "$program has no stack protector"
    grep -qE ' __[a-z]+_chk@' <<<"$headers" || fail "$program calls no fortified function"
    ! grep -qE '\.symtab|\.debug_|\.comment' <<<"$headers" || fail "$program is not stripped"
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
    $release && check_debian "${debs[0]}" "$scratch/deb-root/usr/bin/project1"
fi

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "all installed files present and valid"
