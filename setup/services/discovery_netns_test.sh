#!/bin/sh
# A whole discovery pass for real, inside a private network: two network
# namespaces joined by a veth pair on 192.0.2.0/24 and 2001:db8::/64, a
# default route on it, the fake print server on the far side.  The probe's
# broadcast and all-nodes datagrams, the HTTP queries and any name query
# stay inside the two namespaces.
#
# usage: discovery_netns_test.sh FAKE_PRINT_SERVER SERVICES_TESTS [prompt|trickling]
# Exits 77 (skipped) where network namespaces are not permitted.
set -eu

if [ "${1:-}" != "--inside" ]; then
    if ! command -v ip >/dev/null 2>&1 || ! command -v unshare >/dev/null 2>&1; then
        echo "SKIP: the ip and unshare commands are needed for the network-namespace discovery run"
        exit 77
    fi
    if ! unshare -n -m true 2>/dev/null; then
        echo "SKIP: network namespaces are not permitted here (unshare -n -m failed; run as root)"
        exit 77
    fi
    exec unshare -n -m --propagation private sh "$0" --inside "$@"
fi
shift
server_program=$1
tests_program=$2
mode=${3:-prompt}

work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Both namespaces share this mount namespace's private name files: the
# server's names come from a hosts file, and there is no name server.
printf '127.0.0.1 localhost\n::1 localhost\n192.0.2.2 printroom\n2001:db8::2 printroom\n' >"$work/hosts"
printf 'options timeout:1 attempts:1\n' >"$work/resolv.conf"
mount --bind "$work/hosts" /etc/hosts
mount --bind "$work/resolv.conf" /etc/resolv.conf

no_dad() {
    echo 0 >/proc/sys/net/ipv6/conf/all/accept_dad
    echo 0 >/proc/sys/net/ipv6/conf/default/accept_dad
}

case $mode in
prompt) misbehave= ;;
trickling) misbehave="--trickle 1500" ;;
*) echo "unknown mode $mode"; exit 2 ;;
esac

# The far side: its own network namespace; it waits for its end of the
# veth pair, then runs the server.
unshare -n sh -c '
    echo 0 >/proc/sys/net/ipv6/conf/all/accept_dad
    echo 0 >/proc/sys/net/ipv6/conf/default/accept_dad
    ip link set lo up
    touch "$1/far-side"
    while ! ip link show v1 >/dev/null 2>&1; do sleep 0.05; done
    ip addr add 192.0.2.2/24 dev v1
    ip -6 addr add 2001:db8::2/64 dev v1 nodad
    ip link set v1 up
    ip route add default via 192.0.2.1
    shift
    exec "$@"
' far-side "$work" "$server_program" --queue Colour --queue Mono --rip-name "Print Room" \
    --reply-ipv4 192.0.2.2 --reply-ipv6 2001:db8::2 $misbehave >"$work/server.log" 2>&1 &
server_pid=$!

no_dad
ip link set lo up
while [ ! -e "$work/far-side" ]; do sleep 0.05; done
if ! ip link add v0 type veth peer name v1 netns "$server_pid"; then
    echo "SKIP: no veth pair can be made here (ip link add ... type veth failed)"
    exit 77
fi
ip addr add 192.0.2.1/24 dev v0
ip -6 addr add 2001:db8::1/64 dev v0 nodad
ip link set v0 up
ip route add default via 192.0.2.2

# Until the server listens and the link-local addresses are usable.
tries=0
until grep -q '^ready' "$work/server.log" && [ -z "$(ip -6 addr show dev v0 tentative)" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 "$server_pid" 2>/dev/null; then
        echo "the fake print server did not start:"
        cat "$work/server.log"
        exit 1
    fi
    sleep 0.05
done

VESSA_DISCOVERY_NETNS=$mode "$tests_program" --gtest_filter='DiscoveryInNamespace.*' --gtest_also_run_disabled_tests
