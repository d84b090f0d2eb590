#!/usr/bin/env bash
# The paths a page of the documentation names exist: every name in backticks that holds a "/"
# (a folder ends with one) or ends in ".md" is looked for from the root of the source tree; a
# name with a placeholder in angle brackets ("reports/<family>.cpp") is none.
#   check_paths.sh ROOT PAGE...
# Every name that is missing is printed as PAGE:LINE: NAME; the exit status is 1 when there is
# any, else 0.
set -euo pipefail

root=$1
shift
bad=0
for page in "$@"; do
  while IFS=: read -r line name; do
    [[ $name == *"<"* || $name == *" "* ]] && continue
    [[ $name == */* || $name == *.md ]] || continue
    [[ -e $root/$name ]] && continue
    echo "$page:$line: $name"
    bad=1
  done < <(grep -noE '`[^`]+`' "$root/$page" | sed -E 's/^([0-9]+):`(.*)`$/\1:\2/')
done
exit $bad
