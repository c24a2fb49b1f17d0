#!/bin/bash
# psprint run without WINSIM_SPOOLER_DIR, stopped by SIGINT (Ctrl-C),
# SIGTERM or SIGHUP, removes the temporary folder of its run's spooler and
# ends as the signal ends it: nothing is left in its TMPDIR.  The stop
# comes once the job's first bytes reach the FIFO it writes to, so after
# the driver is installed in that folder; psprint then waits to write the
# rest, which the test never reads.
# Usage: stopped_psprint_test.sh PSPRINT WORK_DIR
set -u
# Each background job in a process group of its own, as a shell's job is.
set -m
psprint=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
unset WINSIM_SPOOLER_DIR
fail() {
  echo "FAIL: $*"
  exit 1
}

ended() {
  [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ] || [ ! -e "/proc/$1" ]
}

# Runs the command until it succeeds, for 30 seconds at most.
within_30s() {
  local tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || return 1
    sleep 0.05
  done
}

# stop SIGNAL STATUS: psprint stopped by SIGNAL must end with STATUS.
stop() {
  local signal=$1 expected=$2 dir=$work/$1
  mkdir -p "$dir/temp"
  mkfifo "$dir/job.ps"
  # Read and write, so that opening it never waits; psprint's writes wait
  # once the FIFO is full.
  exec 3<>"$dir/job.ps"
  # The signals at their default, whatever this test was started with.
  TMPDIR="$dir/temp" env --default-signal=INT,HUP,TERM "$psprint" --pages 10000 -o "$dir/job.ps" \
    2>"$dir/errors.txt" &
  local pid=$!
  local start
  read -r -N 10 -t 30 -u 3 start || fail "SIG$signal: psprint wrote no job in 30 seconds: $(cat "$dir/errors.txt")"
  [ "$start" = "%!PS-Adobe" ] || fail "SIG$signal: the job begins with $start"
  compgen -G "$dir/temp/winsim-spooler.*" >/dev/null || fail "SIG$signal: no spooler folder: $(ls -A "$dir/temp")"
  kill -s "$signal" "$pid"
  within_30s ended "$pid" || fail "SIG$signal: psprint runs on 30 seconds after it"
  wait "$pid"
  local status=$?
  exec 3>&-
  [ "$status" -eq "$expected" ] || fail "SIG$signal: psprint ended with $status, not $expected: $(cat "$dir/errors.txt")"
  [ -z "$(ls -A "$dir/temp")" ] || fail "SIG$signal: left in TMPDIR: $(ls -A "$dir/temp")"
  echo "SIG$signal: psprint ended with $status, nothing left"
}

stop INT 130
stop TERM 143
stop HUP 129
echo "stopped_psprint_test: passed"
