#!/bin/bash
# The README's command blocks (its indented blocks), read from README.md as
# it stands, run as written: each in a fresh shell, then all in order in
# one shell, in a folder of links to the source tree's top entries whose
# build/ links to this test's build tree's folders (so that what a block
# writes into build/ stays in that folder).  Every command must succeed; no
# block may change the variables the shell exports (so none leaks a machine
# into the next); the home folder (HOME and XDG_*) must stay empty, and the
# source tree unwritten.
#
# What the test supplies in place of a person and of this machine:
# - Standard input: a person typing the wizard's road of a new driver
#   (testdata/quillan/road_new_driver.txt), for a block that reads it.
# - `cmake --build build --target T...` checks that each T is a target of
#   the build and builds nothing, and `cmake --build build` builds nothing:
#   the tree is built whole, and a build during ctest would rewrite files
#   that other tests are reading.
# - The blocks that build or run whole runs (the list below) are left out;
#   their tools' --help is run instead (tools/lib/options_test.sh tries
#   every tool's options).  What tools/run leaves for the blocks after it,
#   its spooler in build/road/spool and its job in build/job.ps, is made
#   here with psprint.
# - WINSIM_NETWORK=none for every block, so that no wizard of a block
#   sends discovery into this machine's network whatever the block says;
#   where network namespaces are not permitted, `unshare -rn` is dropped.
# - Where the kernel runs no 32-bit programs, the README's substitution:
#   EMULATOR (qemu-i386) in place of `setarch i686`, and a 32-bit command
#   started alone runs as `WINSIM_WORD_SIZE=64 EMULATOR COMMAND` (WOW64).
#   Without a 32-bit build, or natively where setarch i686 is refused, the
#   blocks that need it are not run, which the output says.
#
# Usage: readme_blocks_test.sh SOURCE_DIR BUILD_DIR WORK_DIR X86 [EMULATOR]
#   X86  how 32-bit programs run here: "emulator" (EMULATOR is qemu-i386),
#        "native", "wow64-only" (setarch i686 refused) or "none"
set -u -o pipefail
source=$1
build=$2
work=$3
x86=$4
emulator=${5:-}

# The blocks left out, each by its first line.
left_out=(
  "tools/run"
  "tools/test"
  "tools/fuzz"
  "tools/build-clang"
  "cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESSA_BENCHMARKS=ON"
  "tools/replace-while-printing"
)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"/{blocks,home,tmp,path,tree/build,out}
touch "$work/start"

# The blocks, one file each, their indentation taken off; a block starts
# after an empty line.
awk -v dir="$work/blocks" '
  /^    / && (inside || previous == "") {
    if (!inside) { count++; inside = 1 }
    print substr($0, 5) > (dir "/" sprintf("%02d", count))
    previous = $0
    next
  }
  { inside = 0; previous = $0 }
' "$source/README.md"
blocks=("$work"/blocks/*)
((${#blocks[@]} > 1)) || fail "no command blocks found in $source/README.md"

# The tree the blocks run in: the source tree's top, and build/ with this
# test's build tree's folders (but the road's, made below).
for entry in "$source"/* "$source"/.[!.]*; do
  name=${entry##*/}
  case $name in build* | .git) continue ;; esac
  [[ -e $entry ]] && ln -s "$entry" "$work/tree/$name"
done
for entry in "$build"/*/; do
  name=$(basename "$entry")
  [[ $name == road ]] || ln -s "${entry%/}" "$work/tree/build/$name"
done

# cmake, for `cmake --build build [--target T...]` alone.
cat >"$work/path/cmake" <<EOF
#!/bin/bash
[[ \$# == 2 && \$1 == --build && \$2 == build ]] && exit 0
if [[ \$1 != --build || \$2 != build || \$3 != --target || \$# -lt 4 ]]; then
  echo "cmake \$*: not run by the README test" >&2
  exit 1
fi
shift 3
exec ninja -C "$build" -t query "\$@" >/dev/null
EOF
chmod +x "$work/path/cmake"

# A fresh shell's environment.
fresh=(env -i "HOME=$work/home" "XDG_CONFIG_HOME=$work/home/.config" "XDG_DATA_HOME=$work/home/.local/share"
  "XDG_CACHE_HOME=$work/home/.cache" "XDG_STATE_HOME=$work/home/.local/state" "TMPDIR=$work/tmp"
  "PATH=$work/path:$PATH" "LANG=${LANG:-C.UTF-8}" WINSIM_NETWORK=none)
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [[ -n ${!name:-} ]] && fresh+=("$name=${!name}")
done
road=$source/testdata/quillan/road_new_driver.txt

unshare_permitted=1
unshare -rn true 2>/dev/null || unshare_permitted=0

# The block's text as this machine runs it, on standard output; when it
# cannot run here, why, and status 1.
runnable() {
  local text
  text=$(cat "$1")
  if [[ $text == gs\ * ]] && ! command -v gs >/dev/null; then
    echo "there is no Ghostscript here"
    return 1
  fi
  if [[ $text == *build/x86/* ]]; then
    case $x86 in
    none)
      echo "this tree has no 32-bit build"
      return 1
      ;;
    wow64-only)
      if [[ $text == *"setarch i686"* ]]; then
        echo "setarch i686 is refused here"
        return 1
      fi
      ;;
    emulator)
      text=$(sed -E -e "s#setarch i686 #$emulator #g" \
        -e "s#^( *([A-Z_0-9]+=[^ ]* +)*)build/x86/bin/#\\1WINSIM_WORD_SIZE=64 $emulator build/x86/bin/#" <<<"$text")
      ;;
    esac
  fi
  ((unshare_permitted)) || text=${text//unshare -rn /}
  printf '%s\n' "$text"
}

# The blocks left out: each on the list is one of the README's, and a
# tool's answers --help.
for line in "${left_out[@]}"; do
  found=0
  for block in "${blocks[@]}"; do
    [[ $(head -n 1 "$block") == "$line" ]] && found=1
  done
  ((found)) || fail "the README has no block that starts with \"$line\"; update the list"
  if [[ $line == tools/* ]]; then
    "${fresh[@]}" "$source/$line" --help >"$work/out/help.txt" 2>&1 ||
      fail "$line --help: $(cat "$work/out/help.txt")"
  fi
done
is_left_out() {
  local first line
  first=$(head -n 1 "$1")
  for line in "${left_out[@]}"; do [[ $first == "$line" ]] && return 0; done
  return 1
}
# A block's first command (after its opening and set -e), for the output.
title() {
  local line
  while IFS= read -r line; do
    line=${line#"${line%%[! ]*}"}
    [[ $line == "(" || $line == "set -e" ]] || break
  done <"$1"
  echo "block ${1##*/} ($line)"
}

# What tools/run leaves for the blocks after it.
mkdir -p "$work/tree/build/road/spool"
"${fresh[@]}" "WINSIM_SPOOLER_DIR=$work/tree/build/road/spool" "$build/bin/psprint" --create --printer Road \
  -o "$work/tree/build/job.ps" >"$work/out/road.txt" 2>&1 || fail "the road's stand-in: $(cat "$work/out/road.txt")"

# Each block in a fresh shell.
run=()
for block in "${blocks[@]}"; do
  n=${block##*/}
  if is_left_out "$block"; then
    echo "$(title "$block"): left out"
    continue
  fi
  if ! runnable "$block" >"$work/out/$n.sh"; then
    echo "$(title "$block"): not run, $(cat "$work/out/$n.sh")"
    continue
  fi
  run+=("$n")
  if (cd "$work/tree" && "${fresh[@]}" bash --noprofile --norc -e -o pipefail "$work/out/$n.sh" <"$road" \
    >"$work/out/$n.fresh.txt" 2>&1); then
    echo "$(title "$block"): ran in a fresh shell"
  else
    fail "$(title "$block") in a fresh shell ended with $?:"
    sed 's/^/    /' "$work/out/$n.sh"
    tail -n 30 "$work/out/$n.fresh.txt"
  fi
done

# All of them in order in one shell, which a failed command ends; what it
# exports is noted around each block.
{
  for n in "${run[@]}"; do
    echo "export -p >'$work/out/$n.before'"
    echo "{"
    cat "$work/out/$n.sh"
    echo "} <'$road' >'$work/out/$n.together.txt' 2>&1"
    echo "export -p >'$work/out/$n.after'"
  done
} >"$work/out/together.sh"
if (cd "$work/tree" && "${fresh[@]}" bash --noprofile --norc -e -o pipefail "$work/out/together.sh"); then
  echo "all blocks ran in order in one shell"
else
  for n in "${run[@]}"; do
    [[ -f $work/out/$n.after ]] && continue
    fail "block $n, in order in one shell, ended with an error:"
    tail -n 30 "$work/out/$n.together.txt"
    break
  done
fi
for n in "${run[@]}"; do
  [[ -f $work/out/$n.after ]] || continue
  diff -u "$work/out/$n.before" "$work/out/$n.after" >"$work/out/$n.leaks" ||
    fail "block $n changes what the shell exports, which the next block would inherit: $(cat "$work/out/$n.leaks")"
done

left=$(cd "$work/home" && find . -mindepth 1 | head -n 20)
[[ -z $left ]] || fail "the blocks wrote into the home folder: $left"
written=$(find "$source" \( -path "$source/build*" -o -path "$source/.git" -o -path "$build" \) -prune -o \
  -newer "$work/start" -print | head -n 20)
[[ -z $written ]] || fail "the blocks wrote into the source tree: $written"

((failures == 0)) || exit 1
echo "readme_blocks_test: ${#run[@]} blocks passed"
