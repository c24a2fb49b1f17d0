#!/bin/sh
# The printer that the 32-bit quillan installs prints.  On a 32-bit Windows
# XP it installs the 32-bit build's driver disk into the x86 driver folder,
# and the 32-bit psprefs and psprint use it; under WOW64 the 64-bit build
# it carries installs the 64-bit disk, and the 64-bit commands use it.
# Each road: Finish, psprefs sets two staples on a printer Finish installed
# (its page's probe stores the maps in the printer's data), psprint prints
# a job with them, Ghostscript reads it.  WOW64 and X86_SYSTEM are the
# words that start a 32-bit program on each system; exits with 77 where
# there is no 32-bit system (X86_SYSTEM empty).
# Usage: quillan_x86_print_test.sh QUILLAN32 ROAD_SCRIPT WORK_DIR BIN32 DISK32_INF BIN64 DISK64_INF WOW64 [X86_SYSTEM]
set -u
quillan=$1
road=$2
work=$3
bin32=$4
disk32=$5
bin64=$6
disk64=$7
wow64=$8
x86=${9:-}
rm -rf "$work"
mkdir -p "$work"
# Machines without network adapters: the start-up discovery sends nothing.
export WINSIM_CONFIG_DIR="$work/config" WINSIM_NETWORK=none WINSIM_OS_VERSION=5.1
fail() {
  echo "FAIL: $*"
  exit 1
}

# walk NAME ENVIRONMENT DRIVER_INF COMMANDS_DIR QUILLAN_RUNNER [RUNNER...]:
# the road on a machine of its own in WORK_DIR/NAME, quillan started by
# QUILLAN_RUNNER (its words split), each command by RUNNER.
walk() {
  name=$1
  dir=$work/$name
  environment=$2
  inf=$3
  bin=$4
  quillan_runner=$5
  shift 5
  mkdir -p "$dir/Windows/System32" "$dir/spool" "$dir/temp"
  export WINSIM_WINDOWS_DIR="$dir/Windows" WINSIM_SPOOLER_DIR="$dir/spool"
  TMPDIR="$dir/temp" $quillan_runner "$quillan" --script "$road" "$inf" >"$dir/quillan.txt" 2>&1 ||
    fail "quillan ended with $? (see $dir/quillan.txt)"
  "$@" "$bin/spoolctl" drivers printers >"$dir/spooler.txt" 2>&1 || fail "spoolctl: $(cat "$dir/spooler.txt")"
  grep -q "^driver	Vessa 9000 PS	$environment	" "$dir/spooler.txt" ||
    fail "no $environment driver: $(cat "$dir/spooler.txt")"
  printer=$(awk -F'\t' '$1 == "printer" && $3 == "driver=Vessa 9000 PS" { print $2; exit }' "$dir/spooler.txt")
  [ -n "$printer" ] || fail "no printer of the driver: $(cat "$dir/spooler.txt")"
  # The driver's configuration module set the printer up at Finish.
  "$@" "$bin/spoolctl" data "$printer" >"$dir/installed.txt" 2>&1 || fail "spoolctl data: $(cat "$dir/installed.txt")"
  { grep -q "InitDriverVersion" "$dir/installed.txt" && grep -q "CoreDataDescription\." "$dir/installed.txt"; } ||
    fail "$printer was not set up by its driver: $(cat "$dir/installed.txt")"

  "$@" "$bin/psprefs" --printer "$printer" --set StapleMode=2Staples --save-devmode "$dir/staples.devmode" \
    >"$dir/psprefs.txt" 2>&1 || fail "psprefs on $printer ended with $?: $(cat "$dir/psprefs.txt")"
  "$@" "$bin/spoolctl" data "$printer" >"$dir/data.txt" 2>&1 || fail "spoolctl data: $(cat "$dir/data.txt")"
  grep -q "PScriptOffsets" "$dir/data.txt" || fail "no probe maps in $printer's data: $(cat "$dir/data.txt")"

  "$@" "$bin/psprint" --printer "$printer" --devmode "$dir/staples.devmode" -o "$dir/job.ps" >"$dir/psprint.txt" 2>&1 ||
    fail "psprint on $printer ended with $?: $(cat "$dir/psprint.txt")"
  grep -qF "*KVStapleMode 2Staples" "$dir/job.ps" || fail "no two staples in $dir/job.ps"
  if command -v gs >/dev/null; then
    gs -q -dNODISPLAY -dBATCH -dNOPAUSE -dSAFER "$dir/job.ps" >"$dir/gs.txt" 2>&1 ||
      fail "Ghostscript stopped in $dir/job.ps: $(cat "$dir/gs.txt")"
  else
    echo "no Ghostscript here: the $name job is not run"
  fi
  echo "$name: $printer printed with two staples"
}

# Under WOW64 the 32-bit quillan starts the 64-bit build it carries, which
# the kernel runs, as it runs the 64-bit commands.
walk wow64 "Windows x64" "$disk64" "$bin64" "$wow64"

if [ -z "$x86" ]; then
  echo "SKIP: no 32-bit system can be had here, the road on one is not tried"
  exit 77
fi
# shellcheck disable=SC2086 # the runner's words
walk x86 "Windows NT x86" "$disk32" "$bin32" "$x86" $x86
echo "quillan_x86_print_test: passed"
