#!/usr/bin/env bash
# The program is hardened as GCC and binutils can harden a Windows program: marked for ASLR with
# high-entropy addresses and for DEP, and built with the stack protector and fortified calls,
# whose runtime (MinGW-w64's libssp, linked in) carries the two messages it ends a program with.
# The program is stripped, so those messages are what shows that the runtime is there.
# Usage: hardening.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=${1:?usage: hardening.sh OBJDUMP PROGRAM.exe}
program=${2:?usage: hardening.sh OBJDUMP PROGRAM.exe}
failures=0
fail() {
    echo "FAIL: $program: $*"
    failures=$((failures + 1))
}

headers=$("$objdump" -p "$program")
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qx $'\t*'"$flag" <<<"$headers" || fail "DllCharacteristics lacks $flag"
done
text=$(strings -a "$program")
grep -qF 'stack smashing detected' <<<"$text" || fail "no stack protector's runtime"
grep -qF 'buffer overflow detected' <<<"$text" || fail "no fortified calls' runtime"
((failures == 0)) || exit 1
echo "exe_hardening: ASLR (high entropy), DEP, stack protector and fortified calls"
