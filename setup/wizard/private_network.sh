#!/bin/sh
# Runs a command in a network namespace of its own with only loopback up:
# the wizard's start-up discovery then probes no real network.
# usage: private_network.sh COMMAND [ARGUMENT...]
# Exits 77 (skipped) where network namespaces are not permitted.
set -eu

if [ "${1:-}" != "--inside" ]; then
    if ! command -v ip >/dev/null 2>&1 || ! command -v unshare >/dev/null 2>&1; then
        echo "SKIP: the ip and unshare commands are needed to run in a private network"
        exit 77
    fi
    if ! unshare -n true 2>/dev/null; then
        echo "SKIP: network namespaces are not permitted here (unshare -n failed; run as root)"
        exit 77
    fi
    exec unshare -n sh "$0" --inside "$@"
fi
shift
ip link set lo up
exec "$@"
