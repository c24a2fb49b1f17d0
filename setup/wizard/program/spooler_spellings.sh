#!/bin/sh
# The wizard installs into the folders the WINSIM_* variables name however
# they are spelled (relative, through a link, with a closing "/"), names
# them as the folders the links lead to, and a printer it installs prints
# under another spelling of the same spooler folder.
# Usage: spooler_spellings.sh QUILLAN SCRIPT INF PSPRINT
quillan=$1
script=$2
inf=$3
psprint=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
work=$(pwd -P)
mkdir -p Windows/System32 spool
ln -s spool spool-link
WINSIM_NETWORK=none WINSIM_CONFIG_DIR="$work/config" WINSIM_WINDOWS_DIR=Windows/ WINSIM_SPOOLER_DIR=./spool-link/ \
    "$quillan" --script "$script" "$inf" >quillan.log 2>&1
status=$?
if [ "$status" -ne 0 ] || ! grep -qF "Its spooler: $work/spool (" quillan.log; then
    cat quillan.log
    echo "quillan ended with $status under relative spellings of its folders"
    exit 1
fi
WINSIM_SPOOLER_DIR="$work/spool/../spool/" "$psprint" --printer "Vessa 9000 PS" -o job.ps || exit 1
grep -q "%%BeginFeature: \*PageSize" job.ps || { echo "psprint wrote no job"; exit 1; }
