#!/bin/sh
# The wizard as each kind of user starts it (its manifest asks for
# administrator rights): a user without them (WINSIM_ADMIN=0) is refused
# before any page, with exit status 4, and nothing is installed; an
# administrator with a filtered token (limited) consents once, and the
# road is finished and installs; an administrator (1) finishes it without
# being asked.  Each run on a machine of its own without network adapters.
#
# With --32-bit-system, QUILLAN is the 32-bit quillan: under WOW64 it
# starts the 64-bit build it carries, from INF, with the rights it has, so
# that the consent is asked once; on a 32-bit system it runs the wizard
# itself, from INF32.  WOW64 and X86_SYSTEM are the words that start a
# 32-bit program on each system (X86_SYSTEM empty where there is none: not
# tried).
# Usage: users_test.sh QUILLAN ROAD INF SPOOLCTL WORK [--32-bit-system INF32 WOW64 [X86_SYSTEM]]
set -u
quillan=$1
road=$2
inf=$3
spoolctl=$4
work=$5
x86=${6:-}
inf32=${7:-}
wow64=${8:-}
x86_system=${9:-}
refusal="quillan: the wizard asks for administrator rights, which the user (WINSIM_ADMIN=0) has not: The requested operation requires elevation. (error 740)"
consent="User Account Control: the program asks for administrator rights; the user (WINSIM_ADMIN=limited) consents, and it runs elevated"
fail() {
  echo "FAIL: $*"
  exit 1
}

# The three users' roads on one system: SYSTEM names it in messages, the
# INF and the words before the program follow.
roads() {
  system=$1
  disk=$2
  shift 2
  for user in 0 limited 1; do
    machine="$work/$system-$user"
    rm -rf "$machine"
    mkdir -p "$machine/Windows/System32" "$machine/spool" "$machine/empty" "$machine/temp"
    WINSIM_ADMIN=$user WINSIM_NETWORK=none WINSIM_CONFIG_DIR="$machine/config" WINSIM_WINDOWS_DIR="$machine/Windows" \
      WINSIM_SPOOLER_DIR="$machine/spool" TMPDIR="$machine/temp" "$@" "$quillan" --script "$road" "$disk" \
      >"$machine/out" 2>"$machine/err"
    code=$?
    WINSIM_SPOOLER_DIR="$machine/spool" "$spoolctl" drivers ports printers >"$machine/spooler" 2>/dev/null ||
      fail "$system, WINSIM_ADMIN=$user: spoolctl cannot read the spooler"
    consents=$(grep -cxF "$consent" "$machine/err")
    case $user in
    0)
      [ "$code" -eq 4 ] || fail "$system, WINSIM_ADMIN=0: exit status $code, not 4: $(cat "$machine/err")"
      [ "$(cat "$machine/err")" = "$refusal" ] || fail "$system, WINSIM_ADMIN=0 said: $(cat "$machine/err")"
      [ ! -s "$machine/out" ] || fail "$system, WINSIM_ADMIN=0: the wizard showed: $(head -5 "$machine/out")"
      WINSIM_SPOOLER_DIR="$machine/empty" "$spoolctl" drivers ports printers >"$machine/spooler-empty" 2>/dev/null
      cmp -s "$machine/spooler" "$machine/spooler-empty" ||
        fail "$system, WINSIM_ADMIN=0 installed: $(cat "$machine/spooler")"
      [ -z "$(ls -A "$machine/Windows/System32")" ] || fail "$system, WINSIM_ADMIN=0 copied files into System32"
      ;;
    *)
      [ "$code" -eq 0 ] || fail "$system, WINSIM_ADMIN=$user: exit status $code (see $machine/out, $machine/err)"
      grep -q "^> finish" "$machine/out" || fail "$system, WINSIM_ADMIN=$user: the road did not reach Finish"
      grep -q "^driver	Vessa 9000 PS	" "$machine/spooler" ||
        fail "$system, WINSIM_ADMIN=$user: no driver installed: $(cat "$machine/spooler")"
      grep -q "^printer	localhost-Hold	" "$machine/spooler" ||
        fail "$system, WINSIM_ADMIN=$user: no printer added: $(cat "$machine/spooler")"
      expected=0
      [ "$user" = limited ] && expected=1
      [ "$consents" -eq "$expected" ] ||
        fail "$system, WINSIM_ADMIN=$user: the consent said $consents times: $(cat "$machine/err")"
      ;;
    esac
    rm -rf "$machine"
  done
  echo "$system: each kind of user's road as expected"
}

rm -rf "$work"
mkdir -p "$work"
if [ "$x86" != "--32-bit-system" ]; then
  roads "64-bit system" "$inf"
  exit 0
fi
# shellcheck disable=SC2086 # the words that start a 32-bit program
roads "WOW64" "$inf" $wow64
if [ -n "$x86_system" ]; then
  # shellcheck disable=SC2086
  roads "32-bit system" "$inf32" $x86_system
else
  echo "no 32-bit system can be had here: the roads on one are not tried"
fi
