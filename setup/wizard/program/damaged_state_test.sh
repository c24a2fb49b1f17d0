#!/bin/sh
# Finish on a machine whose spooler state cannot be read ends with the
# system's text for it, "The configuration registry database is corrupt.",
# and exit 1, having copied nothing: through the driver package (Windows
# 10) and through the INF (5.2), the state stays as it was and no file is
# added to the spooler's or the Windows folder.  Each road on a machine of
# its own, without network adapters.
# Usage: damaged_state_test.sh QUILLAN ROAD INF WORK
set -u
quillan=$1
road=$2
inf=$3
work=$4
fail() {
  echo "FAIL: $*"
  exit 1
}
export WINSIM_NETWORK=none
for version in 10.0 5.2; do
  rm -rf "$work"
  mkdir -p "$work/Windows/System32" "$work/spool"
  # A line the state's reader refuses.
  printf 'winsim-spooler 1\nno such line\nend\n' >"$work/spool/spooler.state"
  cp "$work/spool/spooler.state" "$work/state.before"
  WINSIM_OS_VERSION=$version WINSIM_WINDOWS_DIR="$work/Windows" WINSIM_SPOOLER_DIR="$work/spool" \
    WINSIM_CONFIG_DIR="$work/config" "$quillan" --script "$road" "$inf" >"$work/wizard.txt" 2>&1
  code=$?
  [ "$code" -eq 1 ] || fail "Finish on Windows $version ended with $code: $(tail -5 "$work/wizard.txt")"
  grep -q "^\[Quillan\] The configuration registry database is corrupt\.$" "$work/wizard.txt" ||
    fail "Finish on Windows $version: $(tail -20 "$work/wizard.txt")"
  cmp -s "$work/spool/spooler.state" "$work/state.before" || fail "the state was changed on Windows $version"
  added=$(find "$work/spool" "$work/Windows" -mindepth 1 ! -path "$work/spool/spooler.state" \
    ! -path "$work/Windows/System32")
  [ -z "$added" ] || fail "Finish on Windows $version copied: $added"
  echo "Windows $version: Finish refused by the damaged state, nothing copied"
done
echo "damaged_state_test: passed"
