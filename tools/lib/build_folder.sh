# shellcheck shell=bash
# The build folder a tool deletes whole and builds in afresh.

# Ends the tool with 2 unless FOLDER is missing, empty or a CMake build
# folder, so that a mistyped argument cannot wipe a source or home folder.
refuse_unless_build_folder() {
  local folder=$1
  [[ -e $folder && ! -f $folder/CMakeCache.txt ]] || return 0
  # Its entries, hidden ones too, listed by the shell itself.
  [[ -d $folder && -z $(shopt -s nullglob dotglob && echo "$folder"/*) ]] && return 0
  echo "$0: $folder is not a build folder (no CMakeCache.txt) and not empty; not deleting it" >&2
  exit 2
}
