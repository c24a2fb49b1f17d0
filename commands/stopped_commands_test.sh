#!/bin/bash
# psprint and psprefs run without WINSIM_SPOOLER_DIR, so with a spooler of
# their run in a folder of their TMPDIR, stopped at each stage of the run:
# as it starts, once that folder is there, while the driver is installed in
# it, while the job or the DEVMODE is written, and at a random moment.  The
# stop is SIGINT, SIGTERM, SIGHUP or SIGQUIT, given to the program or to its
# process group (as a terminal gives it), in turn.  Each run must end as the
# signal ends it (or with 0 and its output whole, when it had finished),
# write nothing on standard error, leave no process of its group and
# nothing in its TMPDIR.  So must psprint whose output pipe closes early
# (SIGPIPE); and psprint started with SIGHUP ignored (nohup) prints its job
# whole through that stop.
# Usage: stopped_commands_test.sh PSPRINT PSPREFS WORK_DIR [ROUNDS [SYSTEM]]
#   ROUNDS  how many times each command is stopped at each stage [5]
#   SYSTEM  the words that start the commands on their system, as one
#           argument ("env WINSIM_WORD_SIZE=32 qemu-i386") [none]
set -u
# Each background job in a process group of its own, as a shell's job is.
set -m
psprint=$1
psprefs=$2
work=$3
rounds=${4:-5}
system=${5:-}
rm -rf "$work"
mkdir -p "$work/temp"
unset WINSIM_SPOOLER_DIR
# The stopped programs' cores are not wanted.
ulimit -c 0
# A sanitizer build's leak check at a run's end traces the run from a
# process of its own, which says on standard error that it lost the run's
# thread when a stop kills the run meanwhile; leaks are the other tests'
# to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
temp=$work/temp
signals=(INT TERM HUP QUIT)
runs=0

fail() {
  echo "FAIL: $*"
  exit 1
}

# Runs the command until it succeeds, for 30 seconds at most.
within_30s() {
  local until=$((SECONDS + 30))
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
  done
}

# What a run said on standard error, less the emulator's own line on a
# signal that ends a program with a core ("qemu: uncaught target signal 3
# (Quit) - core dumped"), which is not the program's.
said() { grep -v '^qemu: uncaught target signal [0-9]* (' "$work/errors.txt"; }

folder_made() { compgen -G "$temp/winsim-spooler.*" >/dev/null; }
driver_copying() { compgen -G "$temp/winsim-spooler.*/drivers/*/*" >/dev/null; }

# A delay of 0 to $1 milliseconds.
sleep_up_to() {
  local ms=$((RANDOM % ($1 + 1)))
  sleep "$((ms / 1000)).$(printf %03d $((ms % 1000)))"
}

# The command line of a run of `command` writing its output to `out`.
command_line() {
  case $1 in
    psprint) echo "$system $psprint --create --printer Stopped --pages $2 -o $3" ;;
    psprefs) echo "$system $psprefs --create --printer Stopped --set StapleMode=2Staples --save-devmode $3" ;;
  esac
}

# Whether the run's output is whole: the job to its end, the DEVMODE at
# its size.
whole() {
  case $1 in
    psprint) [ "$(tail -n 1 "$2" 2>/dev/null)" = $'%%EOF\r' ] ;;
    psprefs) [ -f "$2" ] && [ "$(stat -c %s "$2")" -eq "$devmode_size" ] ;;
  esac
}

# One run of each, unstopped: how long it takes (milliseconds), and the
# DEVMODE's size.
started=$(date +%s%N)
TMPDIR=$temp $(command_line psprint 1 "$work/whole.ps") 2>"$work/errors.txt" ||
  fail "psprint: $(cat "$work/errors.txt")"
psprint_ms=$((($(date +%s%N) - started) / 1000000))
started=$(date +%s%N)
TMPDIR=$temp $(command_line psprefs 1 "$work/whole.devmode") >/dev/null 2>"$work/errors.txt" ||
  fail "psprefs: $(cat "$work/errors.txt")"
psprefs_ms=$((($(date +%s%N) - started) / 1000000))
devmode_size=$(stat -c %s "$work/whole.devmode")
whole psprint "$work/whole.ps" || fail "psprint's job has no end"
[ -z "$(ls -A "$temp")" ] || fail "an unstopped run left in TMPDIR: $(ls -A "$temp")"

# stop COMMAND STAGE: one run of COMMAND stopped at STAGE.
stop() {
  local command=$1 stage=$2
  local signal=${signals[$((runs % 4))]}
  local group=$(((runs / 4) % 2))
  local whom=itself
  [ "$group" = 1 ] && whom="its process group"
  local what="$command stopped at $stage by SIG$signal to $whom"
  local out=$work/out pages=1 ms read_first
  runs=$((runs + 1))
  rm -f "$out"
  # The job or the DEVMODE into a FIFO that is read and written here, so
  # that opening it never waits and the run waits once it is full; the
  # job is long enough to fill it.
  if [ "$stage" = output ]; then
    mkfifo "$out"
    exec 3<>"$out"
    pages=10000
  fi
  TMPDIR=$temp env --default-signal=INT,HUP,TERM,QUIT $(command_line "$command" $pages "$out") \
    >/dev/null 2>"$work/errors.txt" &
  local pid=$!
  case $stage in
    start) sleep_up_to 20 ;;
    folder) within_30s folder_made || fail "$what: no spooler folder in 30 seconds" ;;
    install) within_30s driver_copying || fail "$what: no driver file in 30 seconds" ;;
    output)
      read_first=$(timeout 30 dd bs=4 count=1 <&3 2>/dev/null | wc -c)
      [ "$read_first" -gt 0 ] || fail "$what: no output in 30 seconds: $(cat "$work/errors.txt")"
      ;;
    random)
      ms=${command}_ms
      sleep_up_to $((${!ms} * 5 / 4))
      ;;
  esac
  if [ "$group" = 1 ]; then
    kill -s "$signal" -- "-$pid" 2>/dev/null
  else
    kill -s "$signal" "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  local status=$?
  local finished=no
  if [ "$stage" = output ]; then
    # The FIFO holds the rest of the DEVMODE where psprefs had finished; a
    # job of its length never fits.
    local rest
    rest=$(dd bs=65536 count=1 iflag=nonblock <&3 2>/dev/null | wc -c)
    exec 3>&-
    [ "$command" = psprefs ] && [ $((read_first + rest)) -eq "$devmode_size" ] && finished=yes
  elif whole "$command" "$out"; then
    finished=yes
  fi
  local expected=$((128 + $(kill -l "$signal")))
  if [ "$status" -ne "$expected" ]; then
    [ "$status" -eq 0 ] && [ "$finished" = yes ] ||
      fail "$what: ended with $status, not $expected: $(cat "$work/errors.txt")"
  fi
  [ -z "$(said)" ] || fail "$what: said on standard error: $(said)"
  local left
  left=$(pgrep -a -g "$pid") && fail "$what: left processes: $left"
  [ -z "$(ls -A "$temp")" ] || fail "$what: left in TMPDIR: $(ls -A "$temp")"
  ended[$status]=$((${ended[$status]:-0} + 1))
}

declare -a ended
for ((round = 0; round < rounds; round++)); do
  for stage in start folder install output random; do
    stop psprint $stage
    stop psprefs $stage
  done
done
summary=""
for status in "${!ended[@]}"; do summary+=" ${ended[$status]} with $status,"; done
echo "$runs stopped runs ended:${summary%,}; none left anything"

# A closed output pipe stops psprint as SIGPIPE does.
for i in 1 2 3; do
  TMPDIR=$temp $system "$psprint" --create --printer Piped --pages 2000 -o - 2>"$work/errors.txt" | head -c 1 >/dev/null
  status=${PIPESTATUS[0]}
  [ "$status" -eq 141 ] || fail "psprint into a closed pipe ended with $status, not 141: $(cat "$work/errors.txt")"
  [ -z "$(said)" ] || fail "psprint into a closed pipe said: $(said)"
  [ -z "$(ls -A "$temp")" ] || fail "psprint into a closed pipe left in TMPDIR: $(ls -A "$temp")"
done
echo "psprint into a closed pipe ended by SIGPIPE, nothing left"

# SIGHUP ignored at the start (nohup) stays ignored: the run ends whole.
rm -f "$work/out"
TMPDIR=$temp env --ignore-signal=HUP $(command_line psprint 3 "$work/out") 2>"$work/errors.txt" &
pid=$!
within_30s folder_made || fail "nohup psprint: no spooler folder in 30 seconds"
kill -s HUP "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] && whole psprint "$work/out" || fail "nohup psprint ended with $status: $(cat "$work/errors.txt")"
[ -z "$(ls -A "$temp")" ] || fail "nohup psprint left in TMPDIR: $(ls -A "$temp")"
echo "psprint with SIGHUP ignored printed its job whole, nothing left"
echo "stopped_commands_test: passed"
