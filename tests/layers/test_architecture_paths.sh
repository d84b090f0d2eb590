#!/usr/bin/env bash
# ARCHITECTURE.md names only paths that exist, and the check finds a missing one (planted in a
# copy of the page). $1 source directory.
set -euo pipefail
source_dir=$1
check=$source_dir/tests/layers/check_paths.sh
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

bash "$check" "$source_dir" ARCHITECTURE.md || fail "ARCHITECTURE.md names a missing path"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/reports"
touch "$work/reports/catalogue.cpp"
printf 'The list: `reports/catalogue.cpp`, `reports/<family>.cpp`, `report/`.\n' >"$work/PAGE.md"
if said=$(bash "$check" "$work" PAGE.md); then fail "a missing folder passes"; fi
[[ $said == "PAGE.md:1: report/" ]] || fail "the check said \"$said\""
echo "PASS: test_architecture_paths"
