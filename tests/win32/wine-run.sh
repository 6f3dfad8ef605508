#!/usr/bin/env bash
# Runs a Windows program under Wine in a fresh prefix and a private X server of its own, both gone
# again afterwards, and exits with the program's status. CTest's emulator for the Windows test
# programs.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

source "$(dirname "$0")/../e2e/xsession.sh"
require_tools wine wineserver Xvfb xauth
work=$(mktemp -d "${TMPDIR:-/tmp}/project1-wine.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No Mono or Gecko installer dialogs in the fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
finish() {
    wineserver -k 2>/dev/null || true
    stop_x_session
    rm -rf "$work"
}
trap finish EXIT

start_x_server "$work"
status=0
wine "$@" || status=$?
exit "$status"
