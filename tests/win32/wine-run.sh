#!/usr/bin/env bash
# Runs a Windows program under Wine in a fresh prefix of its own, which goes again afterwards,
# and exits with the program's status. CTest's emulator for the Windows test programs.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

command -v wine >/dev/null || { echo "wine is missing (scripts/deps.sh --windows)" >&2; exit 1; }
export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/project1-wine.XXXXXX")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer dialogs
finish() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap finish EXIT

status=0
wine "$@" || status=$?
exit "$status"
