#!/bin/sh
# Runs a command in a network namespace of its own, with no link but a
# loopback that is down: the wizard's start-up discovery then reaches no
# network.  Exits 77 (skipped) where network namespaces are not permitted.
if ! unshare -n true 2>/dev/null; then
    echo "SKIP: network namespaces are not permitted here (unshare -n failed; run as root)"
    exit 77
fi
exec unshare -n "$@"
