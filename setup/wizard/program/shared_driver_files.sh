#!/bin/sh
# A file of the driver folder that an installed driver uses is not replaced
# with other bytes by another driver's installation, whichever comes second:
# after the wizard's road, the commands' driver with a PPD of the same name
# as the wizard's but another default paper is refused, naming the
# wizard's driver; after a printer of the commands with such a PPD, the
# wizard's Finish is refused, through the driver package (Windows 10) and
# through the INF (5.2).  The printers there keep their paper.  The same
# build's files, of the same bytes, are shared.  Each road on a machine of
# its own, without network adapters.
# Usage: shared_driver_files.sh QUILLAN ROAD INF PSPRINT SPOOLCTL WORK
set -u
quillan=$1
road=$2
inf=$3
psprint=$4
spoolctl=$5
work=$6
fail() {
  echo "FAIL: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/other"
ppd=$(dirname "$inf")/vessa_test.ppd
other=$work/other/vessa_test.ppd
sed 's/^\*DefaultPageSize: A4/*DefaultPageSize: A3/' "$ppd" >"$other"
! cmp -s "$ppd" "$other" || fail "the other PPD has the same bytes"
export WINSIM_NETWORK=none
installed=$work/machine/spool/drivers/x64/vessa_test.ppd

fresh_machine() {
  rm -rf "$work/machine"
  mkdir -p "$work/machine/Windows/System32" "$work/machine/spool"
  export WINSIM_WINDOWS_DIR="$work/machine/Windows" WINSIM_SPOOLER_DIR="$work/machine/spool" \
    WINSIM_CONFIG_DIR="$work/machine/config"
}

# The printer prints on that paper.
prints_on() {
  "$psprint" --printer "$1" -o "$work/job.ps" 2>"$work/job.txt" || fail "psprint --printer $1: $(cat "$work/job.txt")"
  grep -q "^%%BeginFeature: \*PageSize $2" "$work/job.ps" || fail "$1 does not print on $2"
}

# The wizard's driver first.
fresh_machine
"$quillan" --script "$road" "$inf" >"$work/wizard.txt" 2>&1 || fail "the wizard's road: $(tail -5 "$work/wizard.txt")"
"$psprint" --create --printer Other --ppd "$other" -o "$work/other.ps" 2>"$work/psprint.txt"
code=$?
[ "$code" -eq 1 ] || fail "psprint --create with the other PPD ended with $code: $(cat "$work/psprint.txt")"
[ "$(cat "$work/psprint.txt")" = "psprint: cannot install the driver: the driver \"Vessa 9000 PS\" uses the file \
vessa_test.ppd of the driver folder ($(dirname "$installed")), which $other would replace with other content" ] ||
  fail "psprint --create with the other PPD said: $(cat "$work/psprint.txt")"
cmp -s "$ppd" "$installed" || fail "the wizard's PPD was replaced"
"$spoolctl" printers >"$work/spooler.txt" 2>&1 || fail "spoolctl: $(cat "$work/spooler.txt")"
! grep -q "^printer	Other	" "$work/spooler.txt" || fail "the printer Other was added"
prints_on localhost-Hold A4
"$psprint" --create --printer Same -o "$work/same.ps" 2>"$work/psprint.txt" ||
  fail "psprint --create with the wizard's PPD: $(cat "$work/psprint.txt")"

# The commands' driver first.
for version in 10.0 5.2; do
  fresh_machine
  "$psprint" --create --printer Other --ppd "$other" -o "$work/other.ps" 2>"$work/psprint.txt" ||
    fail "psprint --create with the other PPD: $(cat "$work/psprint.txt")"
  WINSIM_OS_VERSION=$version "$quillan" --script "$road" "$inf" >"$work/wizard.txt" 2>&1
  code=$?
  [ "$code" -eq 1 ] || fail "the wizard's road on Windows $version ended with $code"
  grep -q "^\[Quillan\] The specified printer driver is currently in use\.$" "$work/wizard.txt" ||
    fail "Finish on Windows $version: $(tail -20 "$work/wizard.txt")"
  "$spoolctl" drivers >"$work/spooler.txt" 2>&1 || fail "spoolctl: $(cat "$work/spooler.txt")"
  ! grep -q "Vessa 9000 PS" "$work/spooler.txt" || fail "the wizard's driver was installed on Windows $version"
  cmp -s "$other" "$installed" || fail "the commands' PPD was replaced on Windows $version"
  prints_on Other A3
done
echo "shared_driver_files: passed"
