#!/bin/bash
# Killing in_private_network.sh, with TERM as ctest's time limit does and
# with KILL, leaves none of its processes and none of its network
# namespaces behind.
#
# usage: in_private_network_test.sh FAKE_PRINT_SERVER
# Exits 77 (skipped) where network namespaces are not permitted.
set -euo pipefail
server_program=$1
wrapper=$(dirname "$0")/in_private_network.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fields of /proc/PID/stat after the command's name: [1] is the parent,
# [19] the start time, which tells a process from a later one given the
# same pid.
stat_fields() {
    local line
    { read -r line <"/proc/$1/stat"; } 2>/dev/null || return 1
    read -ra fields <<<"${line##*) }"
}

# "PID STARTTIME" of each process under $1.
descendants() {
    local -A parent=() start=()
    local stat pid fields
    for stat in /proc/[0-9]*/stat; do
        pid=${stat#/proc/}
        pid=${pid%/stat}
        stat_fields "$pid" || continue
        parent[$pid]=${fields[1]}
        start[$pid]=${fields[19]}
    done
    local -A under=([$1]=1)
    local found=1
    while ((found)); do
        found=0
        for pid in "${!parent[@]}"; do
            if [[ -z ${under[$pid]:-} && -n ${under[${parent[$pid]}]:-} ]]; then
                under[$pid]=1
                found=1
            fi
        done
    done
    for pid in "${!under[@]}"; do
        if [[ $pid != "$1" ]]; then echo "$pid ${start[$pid]}"; fi
    done
}

# The processes, of the list in $1, still running (a zombie has ended; its
# new parent reaps it when it gets to it), and any process in one of the
# network namespaces named in $2.
left_behind() {
    local pid start fields
    while read -r pid start; do
        if stat_fields "$pid" && [[ ${fields[19]} == "$start" && ${fields[0]} != Z ]]; then
            echo "process $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
        fi
    done <<<"$1"
    if [[ -n $2 ]]; then
        find /proc/[0-9]*/ns/net -maxdepth 0 -printf '%l %h\n' 2>/dev/null | grep -F "$2" |
            sed 's|^\(.*\) /proc/\([0-9]*\)/ns$|namespace \1: process \2|' || true
    fi
}

failed=0
for signal in TERM KILL; do
    rm -f "$work/ready"
    bash "$wrapper" "$server_program" -- sh -c 'touch "$1"; exec sleep 300' sh "$work/ready" \
        >"$work/wrapper.log" 2>&1 &
    wrapper_pid=$!
    for ((tries = 0; ; ++tries)); do
        [[ -e $work/ready ]] && break
        if ! kill -0 "$wrapper_pid" 2>/dev/null; then
            status=0
            wait "$wrapper_pid" || status=$?
            cat "$work/wrapper.log"
            ((status == 77)) && exit 77
            echo "FAIL: in_private_network.sh ended with $status before running its command"
            exit 1
        fi
        if ((tries > 3600)); then
            echo "FAIL: in_private_network.sh did not run its command within three minutes"
            cat "$work/wrapper.log"
            kill -KILL "$wrapper_pid"
            exit 1
        fi
        sleep 0.05
    done

    processes=$(descendants "$wrapper_pid")
    own_ns=$(readlink /proc/self/ns/net)
    namespaces=$(for pid in $wrapper_pid $(cut -d' ' -f1 <<<"$processes"); do
        readlink "/proc/$pid/ns/net" 2>/dev/null || true
    done | sort -u | grep -vxF "$own_ns" || true)
    # The server on the far side and the command on this one, each in a
    # namespace of its own.
    if (($(wc -l <<<"$processes") < 2 || $(wc -l <<<"$namespaces") != 2)); then
        echo "FAIL: expected the server and the command in two namespaces, found:"
        echo "$processes"
        echo "$namespaces"
        kill -KILL "$wrapper_pid"
        exit 1
    fi

    kill "-$signal" "$wrapper_pid"
    for ((tries = 0; tries < 1200; ++tries)); do
        kill -0 "$wrapper_pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$wrapper_pid" 2>/dev/null; then
        echo "FAIL: in_private_network.sh did not end within a minute of SIG$signal"
        kill -KILL "$wrapper_pid"
        failed=1
    fi
    { wait "$wrapper_pid"; } 2>/dev/null || true
    for ((tries = 0; tries < 600; ++tries)); do
        [[ -z $(left_behind "$processes" "$namespaces") ]] && break
        sleep 0.05
    done
    remaining=$(left_behind "$processes" "$namespaces")
    if [[ -n $remaining ]]; then
        echo "FAIL: SIG$signal to in_private_network.sh left behind:"
        echo "$remaining"
        # Not left for the next test either.
        while read -r pid start; do
            if stat_fields "$pid" && [[ ${fields[19]} == "$start" ]]; then kill -KILL "$pid" 2>/dev/null || true; fi
        done <<<"$processes"
        failed=1
    else
        echo "SIG$signal to in_private_network.sh: nothing left behind"
    fi
done
exit "$failed"
