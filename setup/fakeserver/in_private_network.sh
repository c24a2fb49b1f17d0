#!/bin/bash
# Runs a command beside the fake print server in a private network: two
# network namespaces joined by a veth pair on 192.0.2.0/24 and
# 2001:db8::/64 with a default route on it, the server on the far side
# (192.0.2.2 and 2001:db8::2, named printroom in a hosts file of these
# namespaces only; there is no name server).  Discovery's broadcast and
# all-nodes probes, the HTTP queries and any name query stay inside the two
# namespaces.
#
# usage: in_private_network.sh FAKE_PRINT_SERVER [SERVER_OPTION...] -- COMMAND [ARGUMENT...]
# The server's reply names both its addresses unless the options given say
# otherwise (--reply-ipv4 "" names none).  Ends with the command's status, or 77 (skipped) with a message where
# network namespaces are not permitted, or 1 with the far side's output
# when the server does not come up.  The server and the command die with
# this script, and the namespaces with them.  Needs root.
set -euo pipefail

if [[ ${1:-} != --inside ]]; then
    if ! command -v ip >/dev/null 2>&1 || ! command -v unshare >/dev/null 2>&1; then
        echo "SKIP: the ip and unshare commands are needed for a private network"
        exit 77
    fi
    if ! unshare -n -m true 2>/dev/null; then
        echo "SKIP: network namespaces are not permitted here (unshare -n -m failed; run as root)"
        exit 77
    fi
    exec unshare -n -m --propagation private bash "$0" --inside "$@"
fi
shift
server_program=$1
shift
server_options=()
while (($#)) && [[ $1 != -- ]]; do
    server_options+=("$1")
    shift
done
if [[ ${1:-} != -- || $# -lt 2 ]]; then
    echo "usage: in_private_network.sh FAKE_PRINT_SERVER [SERVER_OPTION...] -- COMMAND [ARGUMENT...]" >&2
    exit 2
fi
shift

work=$(mktemp -d)
server_pid=
cleanup() {
    if [[ -n $server_pid ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

printf '127.0.0.1 localhost\n::1 localhost\n192.0.2.2 printroom\n2001:db8::2 printroom\n' >"$work/hosts"
printf 'options timeout:1 attempts:1\n' >"$work/resolv.conf"
mount --bind "$work/hosts" /etc/hosts
mount --bind "$work/resolv.conf" /etc/resolv.conf

# The far side: its own network namespace; it waits for its end of the
# veth pair, then runs the server.  It and the command get SIGKILL when this
# shell dies, however it dies, so that neither they nor the namespaces
# outlive it.  Each wait gives up after about a minute, room for a busy
# machine.
setpriv --pdeathsig KILL unshare -n sh -c '
    echo 0 >/proc/sys/net/ipv6/conf/all/accept_dad
    echo 0 >/proc/sys/net/ipv6/conf/default/accept_dad
    ip link set lo up
    touch "$1/far-side"
    tries=0
    until_ready() {
        tries=$((tries + 1))
        if [ "$tries" -gt 1200 ]; then
            echo "far side: $1 after a minute, giving up" >&2
            exit 1
        fi
        sleep 0.05
    }
    while ! ip link show v1 >/dev/null 2>&1; do until_ready "no veth end v1"; done
    ip addr add 192.0.2.2/24 dev v1
    ip -6 addr add 2001:db8::2/64 dev v1 nodad
    ip link set v1 up
    ip route add default via 192.0.2.1
    # Until the link carries traffic: a multicast sent before the link
    # comes up with its link-local address is dropped.
    tries=0
    while ! ip -o link show dev v1 | grep -q "state UP" || [ -z "$(ip -6 addr show dev v1 scope link)" ] ||
        [ -n "$(ip -6 addr show dev v1 tentative)" ]; do
        until_ready "v1 not up with its addresses"
    done
    shift
    exec "$@"
' far-side "$work" "$server_program" --reply-ipv4 192.0.2.2 --reply-ipv6 2001:db8::2 \
    "${server_options[@]}" >"$work/server.log" 2>&1 &
server_pid=$!

echo 0 >/proc/sys/net/ipv6/conf/all/accept_dad
echo 0 >/proc/sys/net/ipv6/conf/default/accept_dad
ip link set lo up
for ((tries = 0; ; ++tries)); do
    [[ -e $work/far-side ]] && break
    if ((tries > 1200)) || ! kill -0 "$server_pid" 2>/dev/null; then
        echo "the far side of the private network did not start:" >&2
        cat "$work/server.log" >&2
        exit 1
    fi
    sleep 0.05
done
if ! ip link add v0 type veth peer name v1 netns "$server_pid"; then
    echo "SKIP: no veth pair can be made here (ip link add ... type veth failed)"
    exit 77
fi
ip addr add 192.0.2.1/24 dev v0
ip -6 addr add 2001:db8::1/64 dev v0 nodad
ip link set v0 up
ip route add default via 192.0.2.2

# Until the server listens and this side's link is up too, with its
# link-local address and no address still tentative.
for ((tries = 0; ; ++tries)); do
    grep -q '^ready' "$work/server.log" && ip -o link show dev v0 | grep -q "state UP" &&
        [[ -n $(ip -6 addr show dev v0 scope link) && -z $(ip -6 addr show dev v0 tentative) ]] && break
    if ((tries > 1200)) || ! kill -0 "$server_pid" 2>/dev/null; then
        echo "the fake print server did not start:" >&2
        cat "$work/server.log" >&2
        exit 1
    fi
    sleep 0.05
done

status=0
setpriv --pdeathsig KILL "$@" || status=$?
exit "$status"
