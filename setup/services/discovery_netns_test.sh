#!/bin/sh
# A whole discovery pass for real, inside a private network with the fake
# print server on the far side (setup/fakeserver/in_private_network.sh).
#
# usage: discovery_netns_test.sh FAKE_PRINT_SERVER DISCOVERY_NETNS_TESTS MODE
# MODE: prompt, trickling (pages a byte every 1.5 s), ipv6-only or ipv4-only
# (the server takes probes of that family only and its reply names only
# that address).
# Exits 77 (skipped) where network namespaces are not permitted.
set -eu
server_program=$1
tests_program=$2
mode=$3
case $mode in
prompt) set -- ;;
trickling) set -- --trickle 1500 ;;
ipv6-only) set -- --probe-address4 "" --reply-ipv4 "" ;;
ipv4-only) set -- --probe-address6 "" --reply-ipv6 "" ;;
*) echo "unknown mode $mode"; exit 2 ;;
esac
exec bash "$(dirname "$0")/../fakeserver/in_private_network.sh" "$server_program" \
    --queue Colour --queue Mono --rip-name "Print Room" "$@" -- \
    env VESSA_DISCOVERY_NETNS="$mode" "$tests_program"
