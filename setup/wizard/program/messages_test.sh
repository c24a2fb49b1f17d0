#!/bin/sh
# quillan as a person meets it on the command line: each line of the table
# runs the program once, with a fresh folder of its own as HOME, on a
# machine without network adapters, and checks its exit code and a text on
# standard output, standard error or the list of files it left in HOME and
# its configuration folder ("!" before the text: not there).  A
# run refused before the wizard starts (exit code 2, nothing on standard
# output) must leave HOME empty.
#
# Table lines: CODE|STREAM|TEXT|FOLDER|INPUT|ARGUMENTS, STREAM "out", "err"
# or "files" (paths from the run's folder: home/..., config/...), or "full"
# or "full-files" (standard output on the full device, TEXT on standard
# error or in the list of files), FOLDER "home" or
# "disk" (the driver disk) as the current folder, INPUT the standard input
# with printf's %b escapes, @DISK@ and @DATA@ in the arguments for the
# driver disk and testdata folders.
# Usage: messages_test.sh QUILLAN DRIVER_DISK TESTDATA TABLE
set -u
absolute() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
quillan=$(absolute "$1")
disk=$(cd "$2" && pwd)
data=$(cd "$3" && pwd)
table=$4
failures=0
fail() {
    echo "FAIL line $number: $*"
    failures=$((failures + 1))
}

number=0
while IFS='|' read -r code stream text folder input arguments; do
    number=$((number + 1))
    case $code in '' | '#'*) continue ;; esac
    work=$(mktemp -d)
    mkdir "$work/home"
    case $folder in disk) here=$disk ;; *) here=$work/home ;; esac
    arguments=$(printf '%s' "$arguments" | sed "s|@DISK@|$disk|g; s|@DATA@|$data|g")
    out=$work/out
    case $stream in
    full) out=/dev/full stream=err ;;
    full-files) out=/dev/full stream=files ;;
    esac
    set -f
    # shellcheck disable=SC2086 # the arguments are words
    (cd "$here" && printf '%b' "$input" |
        env -u WINSIM_WINDOWS_DIR -u WINSIM_SPOOLER_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
            WINSIM_CONFIG_DIR="$work/config" WINSIM_NETWORK=none "$quillan" $arguments >"$out" 2>"$work/err")
    status=$?
    set +f
    (cd "$work" && find home config -type f 2>/dev/null) >"$work/files"
    [ "$status" -eq "$code" ] || fail "quillan $arguments ended with $status, not $code"
    case $text in
    '!'*) ! grep -qF -- "${text#!}" "$work/$stream" || fail "$stream shows \"${text#!}\"" ;;
    *) grep -qF -- "$text" "$work/$stream" || fail "$stream does not show \"$text\"" ;;
    esac
    if [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ -n "$(ls -A "$work/home")" ]; then
        fail "a refused run wrote into HOME: $(cd "$work/home" && find . -mindepth 1 | head -3)"
    fi
    if [ "$failures" -gt 0 ]; then
        echo "--- standard output:"; tail -20 "$work/out"
        echo "--- standard error:"; cat "$work/err"
        rm -rf "$work"
        exit 1
    fi
    rm -rf "$work"
done <"$table"
echo "PASS: $number lines"
