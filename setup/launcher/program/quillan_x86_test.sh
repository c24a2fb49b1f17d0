#!/bin/sh
# The 32-bit quillan as a person runs it, on this 64-bit kernel (WOW64) and
# with a 32-bit personality (no WOW64).
# Usage: quillan_x86_test.sh QUILLAN32 ROAD_SCRIPT DRIVER_INF WORK_DIR
set -u
quillan=$1
road=$2
inf=$3
work=$4
rm -rf "$work"
mkdir -p "$work/temp" "$work/Windows/System32" "$work/spool"
# A machine of its own, without network adapters: the start-up discovery
# sends nothing, and Finish installs into $work (afresh for each road).
export WINSIM_CONFIG_DIR="$work/config" WINSIM_WINDOWS_DIR="$work/Windows" WINSIM_SPOOLER_DIR="$work/spool"
export WINSIM_NETWORK=none
fail() {
  echo "FAIL: $*"
  exit 1
}

# Under WOW64 the carried 64-bit build runs the road; nothing of it stays
# in the temporary folder.
TMPDIR="$work/temp" "$quillan" --script "$road" "$inf" >"$work/wow64.txt" 2>&1 ||
  fail "the road under WOW64 ended with $? (see $work/wow64.txt)"
grep -q "^> finish" "$work/wow64.txt" || fail "the road did not reach Finish"
[ -z "$(ls -A "$work/temp")" ] || fail "left in TMPDIR: $(ls -A "$work/temp")"

# An unusable temporary folder: the system's text in one message box, no
# wizard, and the error's code (267, of which the host keeps 11).
TMPDIR="$work/missing" "$quillan" --script "$road" "$inf" >"$work/missing.txt" 2>&1
code=$?
[ "$code" -eq 11 ] || fail "exit code $code for a missing TMPDIR"
[ "$(grep -c '^\[Quillan\] The directory name is invalid\.' "$work/missing.txt")" -eq 1 ] ||
  fail "not one message for a missing TMPDIR: $(cat "$work/missing.txt")"
! grep -q "Buttons:" "$work/missing.txt" || fail "the wizard ran after a failed start"

# Without WOW64 the 32-bit build runs the wizard itself: the temporary folder
# plays no part.
if setarch i686 true 2>/dev/null; then
  rm -rf "$work/Windows" "$work/spool"
  mkdir -p "$work/Windows/System32" "$work/spool"
  TMPDIR="$work/missing" setarch i686 "$quillan" --script "$road" "$inf" >"$work/x86.txt" 2>&1 ||
    fail "the road without WOW64 ended with $? (see $work/x86.txt)"
  grep -q "^> finish" "$work/x86.txt" || fail "the road without WOW64 did not reach Finish"
else
  echo "setarch i686 is not permitted here: the road without WOW64 is not tried"
fi
echo "quillan_x86_test: passed"
