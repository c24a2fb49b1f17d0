#!/bin/sh
# A scripted road through quillan against the fake print server in a
# private network: two network namespaces joined by a veth pair on
# 192.0.2.0/24 and 2001:db8::/64, a default route on it, the fake print
# server on the far side.  The start-up discovery's broadcast and all-nodes
# probes and the HTTP queries stay inside the two namespaces.
#
# usage: quillan_road_netns.sh FAKE_PRINT_SERVER QUILLAN SCRIPT EXPECTED [ARGUMENT...]
# EXPECTED holds lines that quillan's output must show (and lines starting
# with "!" that it must not); quillan must end with the wizard finished.
# Exits 77 (skipped) where network namespaces are not permitted.
set -eu

if [ "${1:-}" != "--inside" ]; then
    if ! command -v ip >/dev/null 2>&1 || ! command -v unshare >/dev/null 2>&1; then
        echo "SKIP: the ip and unshare commands are needed for the network-namespace road"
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
quillan=$2
script=$3
expected=$4
shift 4

work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The server's names come from a private hosts file; there is no name server.
printf '127.0.0.1 localhost\n::1 localhost\n192.0.2.2 printroom\n2001:db8::2 printroom\n' >"$work/hosts"
printf 'options timeout:1 attempts:1\n' >"$work/resolv.conf"
mount --bind "$work/hosts" /etc/hosts
mount --bind "$work/resolv.conf" /etc/resolv.conf

# The far side; a queue name no port name may carry is left out by the wizard.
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
' far-side "$work" "$server_program" --queue Colour --queue Mono --queue "up/../down" --rip-name "Print Room" \
    --reply-ipv4 192.0.2.2 --reply-ipv6 2001:db8::2 >"$work/server.log" 2>&1 &
server_pid=$!

echo 0 >/proc/sys/net/ipv6/conf/all/accept_dad
echo 0 >/proc/sys/net/ipv6/conf/default/accept_dad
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
