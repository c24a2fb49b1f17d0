#!/bin/bash
# Every tool answers -h and --help with its usage and ends with 0, and
# refuses any other option, and more arguments than it takes, with 2; in
# each case before it runs anything: the tools run here with a PATH that
# holds dirname alone, so that a tool going on to install, delete or build
# stops at "command not found".
#
# Usage: options_test.sh TOOLS_DIR WORK_DIR
set -u
tools=$1
work=$2
rm -rf "$work"
mkdir -p "$work/path"
ln -s "$(command -v dirname)" "$work/path/dirname"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect TOOL STATUS OUTPUT_PATTERN ERROR_PATTERN ARGUMENT...: the tool
# ends with STATUS, and its standard output and error each match their
# pattern, or are empty where it is.
expect() {
  local tool=$1 status=$2 output=$3 error=$4
  shift 4
  PATH=$work/path "$tools/$tool" "$@" >"$work/out" 2>"$work/err"
  local got=$? said
  said="tools/$tool $*: exit $got; output: $(head -c 300 "$work/out"); error: $(cat "$work/err")"
  [[ $got -eq $status ]] || fail "$said (expected $status)"
  matches "$work/out" "$output" || fail "$said (expected output /$output/)"
  matches "$work/err" "$error" || fail "$said (expected error /$error/)"
}
matches() {
  if [[ -z $2 ]]; then [[ ! -s $1 ]]; else grep -Eq "$2" "$1"; fi
}

count=0
for path in "$tools"/*; do
  [[ -f $path && -x $path ]] || continue
  tool=${path##*/}
  count=$((count + 1))
  for help in -h --help; do
    expect "$tool" 0 "^Usage: tools/$tool( |$)" '' "$help"
  done
  # An option anywhere, even beside a valid argument.
  expect "$tool" 2 '' "^.*/$tool: unknown option --bogus \\(" --bogus
  expect "$tool" 2 '' "unknown option -v " 3 -v
  expect "$tool" 2 '' "unknown option -- " --
done
# The most each takes, and one more.
for limit in run:0 test:1 fuzz:1 build-clang:1 check-layers:1 replace-while-printing:4; do
  tool=${limit%%:*}
  arguments=()
  for ((i = 0; i <= ${limit#*:}; ++i)); do arguments+=("$work/none$i"); done
  expect "$tool" 2 '' "/$tool: too many arguments" "${arguments[@]}"
done
((count >= 7)) || fail "only $count tools found in $tools"
# A folder that is not a build folder is never deleted.
mkdir -p "$work/keep"
touch "$work/keep/precious"
for tool in test fuzz build-clang; do
  expect "$tool" 2 '' "keep is not a build folder .*not deleting it" "$work/keep"
done
[[ -f $work/keep/precious ]] || fail "a folder given was deleted"
((failures == 0)) || exit 1
echo "options_test: $count tools passed"
