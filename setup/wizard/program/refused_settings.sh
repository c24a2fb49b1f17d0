#!/bin/sh
# A setting the wizard does not take stops it before its first page, with
# exit status 2 and the setting, the value and what it takes named on
# standard error; so do a Windows folder that is a file and a folder whose
# name a Windows path cannot carry.  Nothing is written into the machine.
# Usage: refused_settings.sh QUILLAN
quillan=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
work=$(cd "$work" && pwd -P)
mkdir -p "$work/Windows/System32" "$work/spool" "$work/back\\slash"
: >"$work/file"
failures=0
while IFS='|' read -r setting said; do
    case $setting in '' | '#'*) continue ;; esac
    setting=$(printf '%s' "$setting" | sed "s|@WORK@|$work|g")
    printf 'next\nnext\n' | env WINSIM_NETWORK=none WINSIM_CONFIG_DIR="$work/config" \
        WINSIM_WINDOWS_DIR="$work/Windows" WINSIM_SPOOLER_DIR="$work/spool" "$setting" "$quillan" \
        >"$work/out" 2>"$work/err"
    status=$?
    expected="quillan: $(printf '%s' "$said" | sed "s|@WORK@|$work|g")"
    if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$expected" ]; then
        echo "FAIL: $setting: exit status $status (not 2), said:"
        cat "$work/err" "$work/out"
        echo "--- not: $expected"
        failures=$((failures + 1))
    fi
done <<'TABLE'
WINSIM_ADMIN=none|WINSIM_ADMIN is "none": it takes 1, 0, limited or elevated
WINSIM_ADMIN=|WINSIM_ADMIN is "": it takes 1, 0, limited or elevated
WINSIM_WINDOWS_DIR=@WORK@/file|the Windows folder @WORK@/file (WINSIM_WINDOWS_DIR): The directory name is invalid. (error 267)
WINSIM_SPOOLER_DIR=@WORK@/back\slash|WINSIM_SPOOLER_DIR: the folder @WORK@/back\slash cannot be a Windows path: Windows takes no "\" in a name
TABLE
written=$(cd "$work" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$written" = "./Windows ./Windows/System32 ./back\\slash ./err ./file ./out ./spool " ] || {
    echo "FAIL: refused, yet written: $written"
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ]
