#!/bin/sh
# A scripted road through quillan against the fake print server in a
# private network (setup/fakeserver/in_private_network.sh).
#
# usage: quillan_road_netns.sh FAKE_PRINT_SERVER QUILLAN SCRIPT EXPECTED [ARGUMENT...]
# EXPECTED holds lines that quillan's output must show (and lines starting
# with "!" that it must not); quillan must end with the wizard finished.
# Exits 77 (skipped) where network namespaces are not permitted.
set -eu

if [ "${1:-}" != "--road" ]; then
    server_program=$1
    shift
    # A queue name no port name may carry is left out by the wizard.
    exec bash "$(dirname "$0")/../fakeserver/in_private_network.sh" "$server_program" \
        --queue Colour --queue Mono --queue "up/../down" --rip-name "Print Room" -- sh "$0" --road "$@"
fi
shift
quillan=$1
script=$2
expected=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# Finish installs into a machine of this run's own.
mkdir -p "$work/Windows/System32" "$work/spool"
WINSIM_CONFIG_DIR="$work/config" WINSIM_WINDOWS_DIR="$work/Windows" WINSIM_SPOOLER_DIR="$work/spool" \
    "$quillan" --script "$script" "$@" >"$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
if [ $status -ne 0 ]; then
    echo "FAIL: quillan ended with $status, not 0 (finished)"
    exit 1
fi
while IFS= read -r line; do
    case $line in
    '' | '#'*) ;;
    '!'*)
        if grep -qF -- "${line#!}" "$work/out.txt"; then
            echo "FAIL: the output shows \"${line#!}\""
            exit 1
        fi
        ;;
    *)
        if ! grep -qF -- "$line" "$work/out.txt"; then
            echo "FAIL: the output does not show \"$line\""
            exit 1
        fi
        ;;
    esac
done <"$expected"
echo "PASS"
