#!/bin/sh
# A whole discovery pass for real, inside a private network with the fake
# print server on the far side (setup/fakeserver/in_private_network.sh).
#
# usage: discovery_netns_test.sh FAKE_PRINT_SERVER SERVICES_TESTS [prompt|trickling]
# Exits 77 (skipped) where network namespaces are not permitted.
set -eu
server_program=$1
tests_program=$2
mode=${3:-prompt}
case $mode in
prompt) misbehave= ;;
trickling) misbehave="--trickle 1500" ;;
*) echo "unknown mode $mode"; exit 2 ;;
esac
# $misbehave is one option and its value, or nothing.
# shellcheck disable=SC2086
exec bash "$(dirname "$0")/../fakeserver/in_private_network.sh" "$server_program" \
    --queue Colour --queue Mono --rip-name "Print Room" $misbehave -- \
    env VESSA_DISCOVERY_NETNS="$mode" "$tests_program" --gtest_filter='DiscoveryInNamespace.*' \
    --gtest_also_run_disabled_tests
