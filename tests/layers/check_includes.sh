#!/usr/bin/env bash
# Keeps the layers of the source tree apart: each folder includes headers only of the folders
# below it. The programs (report, setup, install, brack2, graph) include platform/, formats/,
# reports/, imports/ and their own folder; reports/ and imports/ include platform/ and
# formats/; formats/ only platform/; platform/ only itself; suite/ (the one binary of brack2 and
# report) those two programs besides. platform/backend/ (the terminal and
# headless backends) is the platform's own: no other folder includes it. tests/, fuzz/ and
# bench/ may include anything.
#   check_includes.sh [ROOT]
# ROOT is the source tree (default: the one this script lies in). Every include that breaks the
# rule is named as FILE:LINE; the exit status is 1 when there is any, else 0.
set -euo pipefail

root=$(realpath "${1:-$(dirname "$0")/../..}")

declare -A allowed=([platform]="platform" [formats]="platform formats"
                    [reports]="platform formats reports" [imports]="platform formats imports")
for program in report setup install brack2 graph; do
  allowed[$program]="platform formats reports imports $program"
done
allowed[suite]="platform formats reports imports report brack2 suite"  # their one binary

# The repository folder that a header included from file lies in, into $target (empty: none
# of ours), and its path inside the repository into $header. A quoted name is looked for
# beside the including file first, as the compiler does, then from the root; "." and ".." are
# followed.
included_folder() {
  local dir=${1%/*} quote=$2 name=$3 part
  local -a split parts=()
  target= header=
  if [[ $quote == '"' && -e $dir/$name ]]; then name=${dir#"$root"/}/$name; fi
  IFS=/ read -ra split <<<"$name"
  for part in "${split[@]}"; do
    case $part in
      "" | .) ;;
      ..) ((${#parts[@]})) && unset 'parts[-1]' || return 0 ;;
      *) parts+=("$part") ;;
    esac
  done
  if ((${#parts[@]} > 1)) && [[ -d $root/${parts[0]} ]]; then
    target=${parts[0]}
    header=$(IFS=/ && echo "${parts[*]}")
  fi
}

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
bad=0
for folder in "${!allowed[@]}"; do
  [[ -d $root/$folder ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*} rest=${hit#*:}
    line=${rest%%:*} text=${rest#*:}
    [[ $text =~ $include_line ]] || continue
    included_folder "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    if [[ $folder != platform && $header == platform/backend/* ]]; then
      echo "${file#"$root"/}:$line: $folder/ includes ${BASH_REMATCH[2]} of platform/backend/" \
           "(the platform's own backends: only platform/ includes them)"
      bad=1
      continue
    fi
    [[ -z $target || " ${allowed[$folder]} " == *" $target "* ]] && continue
    echo "${file#"$root"/}:$line: $folder/ includes ${BASH_REMATCH[2]} of $target/" \
         "(it may include only ${allowed[$folder]// //, }/)"
    bad=1
  done < <(grep -rnE --include='*.h' --include='*.cpp' "$include_line" "$root/$folder" || true)
done
exit $bad
