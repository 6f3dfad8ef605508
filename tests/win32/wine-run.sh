#!/usr/bin/env bash
# Runs a Windows program under Wine in a fresh prefix and a private X server of its own, both gone
# again afterwards, and exits with the program's status. CTest's emulator for the Windows test
# programs.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/../e2e/wine.sh"
require_tools wine wineserver Xvfb xauth
work=$(mktemp -d "${TMPDIR:-/tmp}/project1-wine.XXXXXX")
finish() {
    stop_wine
    stop_x_session
    rm -rf "$work"
}
trap finish EXIT

start_x_server "$work"
start_wine_prefix "$work"
status=0
wine "$@" || status=$?
exit "$status"
