#!/bin/sh
# A scripted road through quillan against the fake print server in a
# private network (setup/fakeserver/in_private_network.sh).
set -eu

usage() {
    cat <<'USAGE'
usage: quillan_road_netns.sh FAKE_PRINT_SERVER QUILLAN SCRIPT EXPECTED [ARGUMENT...]
Runs quillan --script SCRIPT [ARGUMENT...] (the ARGUMENTs are quillan's: the
driver INF) in a private network beside the fake print server, which offers
the queues Colour, Mono and "up/../down" as "Print Room".  Needs root.

EXPECTED holds lines that quillan's output must show (and lines starting
with "!" that it must not); quillan must end with the wizard finished.
Finish installs into a machine of this run's own, removed at the end: its
Windows folder, and its spooler unless WINSIM_SPOOLER_DIR names an existing
folder, which then keeps what Finish installed for spoolctl.

Exit status: 0 passed, 1 failed, 2 bad arguments, 77 skipped (network
namespaces are not permitted here).
USAGE
}

case "${1:-}" in
-h | --help)
    usage
    exit 0
    ;;
--road) ;;
*)
    if [ $# -lt 4 ]; then
        usage >&2
        exit 2
    fi
    ;;
esac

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
# Finish installs into a machine of this run's own; its spooler is the
# caller's folder when one is named, else quillan's own for this run only,
# so that what quillan says of it stays true after the run's folder is gone.
mkdir -p "$work/Windows"
WINSIM_CONFIG_DIR="$work/config" WINSIM_WINDOWS_DIR="$work/Windows" \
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
# The spooler named after Finish follows WINSIM_SPOOLER_DIR: a kept folder is
# named for spoolctl; the run's own, gone when the script ends, is not.
if [ -n "${WINSIM_SPOOLER_DIR:-}" ]; then
    said="Its spooler: "
    unsaid="Its spooler kept them for this run only"
else
    said="Its spooler kept them for this run only"
    unsaid="spoolctl lists it with"
fi
if ! grep -qF -- "$said" "$work/out.txt" || grep -qF -- "$unsaid" "$work/out.txt"; then
    echo "FAIL: the output does not say \"$said\" of the spooler, or says \"$unsaid\""
    exit 1
fi
echo "PASS"
