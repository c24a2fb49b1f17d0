#!/bin/sh
# Runs a quillan script in a network namespace of its own, so that the
# start-up discovery sends nothing out of the test; checks the exit code
# and, when given, a line of the output (standard error included).
# Usage: run_alone.sh EXPECTED_EXIT EXPECTED_TEXT QUILLAN ARGUMENT...
expected=$1
text=$2
shift 2
if ! unshare -n true 2>/dev/null; then
    echo "SKIP: no network namespace here"
    exit 0
fi
# Finish installs into a machine of this run's own.
machine=$(mktemp -d)
mkdir -p "$machine/Windows/System32" "$machine/spool"
out=$(WINSIM_WINDOWS_DIR="$machine/Windows" WINSIM_SPOOLER_DIR="$machine/spool" unshare -n "$@" 2>&1)
status=$?
rm -rf "$machine"
printf '%s\n' "$out"
if [ "$status" -ne "$expected" ]; then
    echo "quillan ended with $status, not $expected"
    exit 1
fi
if [ -n "$text" ] && ! printf '%s\n' "$out" | grep -qF -- "$text"; then
    echo "quillan did not say: $text"
    exit 1
fi
