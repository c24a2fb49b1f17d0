# shellcheck shell=bash
# The options every tool takes, sourced by each before it does anything
# else: -h or --help prints the tool's usage, its opening comment, and ends
# with 0; any other argument that starts with "-", or more arguments than
# the tool takes, ends it with 2.  Bash built-ins only, so that a refused
# call starts nothing.
#
# tool_options MOST "$@": MOST is the number of arguments the tool takes,
# or "*" for any number.

tool_options() {
  local most=$1 argument
  shift
  for argument in "$@"; do
    case $argument in
    -h | --help)
      tool_usage
      exit 0
      ;;
    -*) tool_refuse "unknown option $argument" ;;
    esac
  done
  if [[ $most != '*' ]] && (($# > most)); then
    tool_refuse "too many arguments"
  fi
}

# The running tool's opening comment, after its #! line, without the "# ".
tool_usage() {
  local line
  {
    IFS= read -r line
    while IFS= read -r line && [[ $line == \#* ]]; do
      line=${line#\#}
      printf '%s\n' "${line# }"
    done
  } <"$0"
}

tool_refuse() {
  printf '%s: %s (%s --help gives the usage)\n' "$0" "$1" "$0" >&2
  exit 2
}
