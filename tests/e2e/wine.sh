# Shared by the Windows tests: a fresh Wine prefix of their own, in their work folder. Source it
# after xsession.sh.

# Sets up a fresh prefix in $1/prefix, without the Mono and Gecko installer dialogs, and waits
# until Wine has finished with it.
start_wine_prefix() {
    export WINEPREFIX=$1/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot -i >"$1/wineboot.log" 2>&1 || fail "wineboot failed: $(cat "$1/wineboot.log")"
    wineserver -w
}

# Ends every Wine process of this prefix, and of no other.
stop_wine() {
    [[ -z ${WINEPREFIX:-} ]] || wineserver -k 2>/dev/null || true
}
