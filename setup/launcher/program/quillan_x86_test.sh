#!/bin/sh
# The 32-bit quillan as a person runs it, on this 64-bit kernel (WOW64) and
# with a 32-bit personality (no WOW64), where the machine is a 32-bit
# Windows XP whose spooler takes the driver for "Windows NT x86".  WOW64
# and X86_SYSTEM are the words that start a 32-bit program on each system
# (X86_SYSTEM empty where there is none); under WOW64 the 32-bit quillan
# starts the 64-bit build it carries, which the kernel runs.
# The 32-bit system installs from the 32-bit tree's driver disk (INF32) and
# refuses the 64-bit one's (INF64) at Finish.
# Usage: quillan_x86_test.sh QUILLAN32 ROAD_SCRIPT INF64 INF32 WORK_DIR CONNECTION_ROAD SPOOLCTL WOW64 [X86_SYSTEM]
set -u
quillan=$1
road=$2
inf=$3
inf32=$4
work=$5
connection_road=$6
spoolctl=$7
wow64=$8
x86=${9:-}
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

# The 64-bit spoolctl reads the 32-bit system's spooler as one of it.
x86_spoolctl="env WINSIM_WORD_SIZE=32"

# Under WOW64 the carried 64-bit build runs the road and installs from the
# 64-bit disk; nothing of it stays in the temporary folder.
TMPDIR="$work/temp" $wow64 "$quillan" --script "$road" "$inf" >"$work/wow64.txt" 2>&1 ||
  fail "the road under WOW64 ended with $? (see $work/wow64.txt)"
grep -q "^> finish" "$work/wow64.txt" || fail "the road did not reach Finish"
[ -z "$(ls -A "$work/temp")" ] || fail "left in TMPDIR: $(ls -A "$work/temp")"
"$spoolctl" drivers >"$work/wow64-spooler.txt" 2>&1 || fail "spoolctl: $(cat "$work/wow64-spooler.txt")"
grep -q "^driver	Vessa 9000 PS	Windows x64	" "$work/wow64-spooler.txt" ||
  fail "no x64 driver under WOW64: $(cat "$work/wow64-spooler.txt")"

# An unusable temporary folder: the system's text and the folder in one
# message box, no wizard, and exit status 3.
TMPDIR="$work/missing" $wow64 "$quillan" --script "$road" "$inf" >"$work/missing.txt" 2>&1
code=$?
[ "$code" -eq 3 ] || fail "exit code $code for a missing TMPDIR"
[ "$(grep -c '^\[Quillan\] The directory name is invalid\.' "$work/missing.txt")" -eq 1 ] ||
  fail "not one message for a missing TMPDIR: $(cat "$work/missing.txt")"
grep -qF 'missing\' "$work/missing.txt" || fail "the message names no folder: $(cat "$work/missing.txt")"
! grep -q "Buttons:" "$work/missing.txt" || fail "the wizard ran after a failed start"

# A setting the wizard does not take stops the 32-bit quillan before it
# writes the 64-bit program into the temporary folder.
: >"$work/file"
WINSIM_WINDOWS_DIR="$work/file" TMPDIR="$work/temp" $wow64 "$quillan" --script "$road" "$inf" >"$work/refused.txt" 2>&1
code=$?
[ "$code" -eq 2 ] || fail "exit code $code for a Windows folder that is a file: $(cat "$work/refused.txt")"
[ "$(cat "$work/refused.txt")" = "quillan: the Windows folder $(cd "$work" && pwd -P)/file (WINSIM_WINDOWS_DIR): \
The directory name is invalid. (error 267)" ] || fail "a Windows folder that is a file: $(cat "$work/refused.txt")"
[ -z "$(ls -A "$work/temp")" ] || fail "left in TMPDIR: $(ls -A "$work/temp")"

# Without WOW64 the 32-bit build runs the wizard itself: the temporary folder
# plays no part.
if [ -n "$x86" ]; then
  rm -rf "$work/Windows" "$work/spool"
  mkdir -p "$work/Windows/System32" "$work/spool"
  TMPDIR="$work/missing" $x86 "$quillan" --script "$road" "$inf32" >"$work/x86.txt" 2>&1 ||
    fail "the road without WOW64 ended with $? (see $work/x86.txt)"
  grep -q "^> finish" "$work/x86.txt" || fail "the road without WOW64 did not reach Finish"

  # Windows XP on a 32-bit machine: the road over the connection page
  # installs the driver into the x86 folder and a printer that uses it.
  rm -rf "$work/Windows" "$work/spool"
  mkdir -p "$work/Windows/System32" "$work/spool"
  WINSIM_OS_VERSION=5.1 $x86 "$quillan" --script "$connection_road" "$inf32" >"$work/xp.txt" 2>&1 ||
    fail "the connection road on Windows XP ended with $? (see $work/xp.txt)"
  $x86_spoolctl "$spoolctl" drivers printers >"$work/xp-spooler.txt" 2>&1 || fail "spoolctl: $(cat "$work/xp-spooler.txt")"
  grep -q "^driver	Vessa 9000 PS	Windows NT x86	.*W32X86" "$work/xp-spooler.txt" ||
    fail "no x86 driver in its folder: $(cat "$work/xp-spooler.txt")"
  ! grep -q "Windows x64" "$work/xp-spooler.txt" || fail "an x64 driver: $(cat "$work/xp-spooler.txt")"
  grep -q "^printer	.*	driver=Vessa 9000 PS" "$work/xp-spooler.txt" ||
    fail "no printer of the driver: $(cat "$work/xp-spooler.txt")"

  # The 64-bit disk's modules are not the 32-bit system's: Finish says so,
  # through the INF (Windows XP) and through the driver package (Windows
  # 10), and stays; nothing is installed, no file copied, no monitor added.
  for version in 5.1 10.0; do
    rm -rf "$work/Windows" "$work/spool"
    mkdir -p "$work/Windows/System32" "$work/spool"
    WINSIM_OS_VERSION=$version $x86 "$quillan" --script "$road" "$inf" >"$work/x64-disk-$version.txt" 2>&1
    grep -q "^\[Quillan\] This version of Vessa 9000 PS is not compatible with the version of Windows you're running\. " \
      "$work/x64-disk-$version.txt" || fail "Finish with the 64-bit disk on Windows $version: $(tail -20 "$work/x64-disk-$version.txt")"
    $x86_spoolctl "$spoolctl" drivers printers monitors >"$work/x64-disk-spooler.txt" 2>&1 ||
      fail "spoolctl: $(cat "$work/x64-disk-spooler.txt")"
    ! grep -q "^driver\|^printer\|Vessa Language Monitor" "$work/x64-disk-spooler.txt" ||
      fail "installed from the 64-bit disk on Windows $version: $(cat "$work/x64-disk-spooler.txt")"
    copied=$(cd "$work" && find Windows/System32 spool/drivers spool/driverstore -type f 2>/dev/null)
    [ -z "$copied" ] || fail "copied from the 64-bit disk on Windows $version: $copied"
  done
else
  echo "no 32-bit system can be had here: the road without WOW64 is not tried"
fi
echo "quillan_x86_test: passed"
