#!/bin/bash
# The 32-bit quillan under WOW64, stopped while the 64-bit build it carries
# shows the wizard: Ctrl-C and Ctrl-Break (SIGINT and SIGQUIT to its process
# group), and SIGQUIT, SIGTERM and SIGHUP to the launcher alone.  Each time
# the stop reaches the 64-bit
# program, the launcher waits for its end and deletes its QL*.TMP, and ends
# as the stop says: nothing is left in the temporary folder and no program
# runs on.  WOW64 are the words that start a 32-bit program on a 64-bit
# system.
# Usage: quillan_x86_stop_test.sh QUILLAN32 INF64 WORK_DIR WOW64
set -u
# Each background job in a process group of its own, as a shell's job is.
set -m
quillan=$1
inf=$2
work=$3
read -r -a wow64 <<<"$4"
rm -rf "$work"
mkdir -p "$work"
export WINSIM_CONFIG_DIR="$work/config" WINSIM_NETWORK=none
# A program that SIGQUIT ends leaves no core behind.
ulimit -c 0
fail() {
  echo "FAIL: $*"
  exit 1
}

# Each wait gives up after a minute (600 tries of a tenth of a second),
# room for a loaded machine running the emulator.
tries_left() {
  tries=$((tries + 1))
  [ "$tries" -le 600 ] && sleep 0.1
}

# The process that runs from a QL*.TMP of the folder, or nothing.
program_in() {
  local found
  found=$(find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$1/QL*.TMP" -printf '%h\n' 2>/dev/null | head -n 1)
  echo "${found#/proc/}"
}

# stop SIGNAL WHOM STATUS: quillan started with its input open and nothing
# typed, stopped by SIGNAL sent to WHOM (group or launcher) once the wizard
# shows its first page; it must end with STATUS.
stop() {
  local signal=$1 whom=$2 expected=$3 dir=$work/$1
  mkdir -p "$dir/temp" "$dir/Windows/System32" "$dir/spool"
  mkfifo "$dir/input"
  exec 3<>"$dir/input"
  # The signals at their default, whatever this test was started with.
  WINSIM_WINDOWS_DIR="$dir/Windows" WINSIM_SPOOLER_DIR="$dir/spool" TMPDIR="$dir/temp" \
    env --default-signal=INT,QUIT,HUP,TERM "${wow64[@]}" "$quillan" "$inf" <&3 >"$dir/out.txt" 2>&1 &
  local launcher=$!
  tries=0
  until grep -q "Buttons:" "$dir/out.txt"; do
    kill -0 "$launcher" 2>/dev/null || fail "quillan ended before the wizard's first page: $(cat "$dir/out.txt")"
    tries_left || {
      kill -KILL -- "-$launcher"
      fail "quillan showed no first page within a minute: $(cat "$dir/out.txt")"
    }
  done
  local program
  program=$(program_in "$dir/temp")
  [ -n "$program" ] || fail "no program runs from a QL*.TMP of $dir/temp: $(ls -A "$dir/temp")"
  if [ "$whom" = group ]; then
    kill -s "$signal" -- "-$launcher"
  else
    kill -s "$signal" "$launcher"
  fi
  tries=0
  while kill -0 "$launcher" 2>/dev/null; do
    tries_left || {
      kill -KILL -- "-$launcher"
      fail "SIG$signal to the $whom: quillan did not end within a minute"
    }
  done
  wait "$launcher"
  local status=$?
  exec 3>&-
  [ "$status" -eq "$expected" ] || fail "SIG$signal to the $whom: quillan ended with $status, not $expected"
  [ -z "$(ls -A "$dir/temp")" ] || fail "SIG$signal to the $whom: left in TMPDIR: $(ls -A "$dir/temp")"
  ! kill -0 "$program" 2>/dev/null || fail "SIG$signal to the $whom: the 64-bit program $program runs on"
  echo "SIG$signal to the $whom: quillan ended with $status, nothing left"
}

# After Ctrl-C or Ctrl-Break the launcher ends with the program's exit
# code; a termination or a hang-up ends it too once it has cleaned up.
stop INT group 130
stop QUIT group 131
stop QUIT launcher 131
stop TERM launcher 143
stop HUP launcher 129
echo "quillan_x86_stop_test: passed"
