#!/usr/bin/env bash
# The layering check itself: on a copy of the source tree it passes as the tree stands and
# with an include the rule allows, and fails, naming the file and line, on each planted
# include of a folder it must not include. $1 source directory.
set -euo pipefail
source_dir=$1
check=$source_dir/tests/layers/check_includes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for folder in platform formats reports imports report setup install brack2 graph suite; do
  cp -r "$source_dir/$folder" "$work/"
done
echo '#pragma once' >"$work/reports/register.h"  # a header of the reports as values

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Puts the include at the top of the file (the copy's own lines kept aside for the next case).
plant() {
  cp "$work/$1" "$work/$1.kept"
  { echo "$2"; cat "$work/$1.kept"; } >"$work/$1"
}
take_back() { mv "$work/$1.kept" "$work/$1"; }

bash "$check" "$work" >/dev/null || fail "the tree's copy does not pass"

# Each a file of the copy and an include it must not hold.
cases=(
  'formats/money.cpp|#include "report/menu.h"'       # formats/ below a program
  'brack2/program.cpp|#include "setup/pages.h"'      # a program beside another one
  'platform/clock.cpp|#include <formats/dates.h>'    # the platform below formats/
  'graph/main.cpp|#include "../report/menu.h"'       # a path that leads out of the folder
  'formats/dates.cpp|#include "reports/register.h"'  # formats/ below reports/
  'reports/register.h|#include "report/menu.h"'      # reports/ below the programs
  'imports/qif.cpp|#include "reports/register.h"'    # imports/ beside reports/
  'imports/ofx.cpp|#include "brack2/program.h"'      # imports/ below the programs
  'formats/money.cpp|#include "imports/qif.h"'       # formats/ below imports/
  'reports/register.h|#include "imports/qif.h"'      # reports/ beside imports/
  'report/menu.cpp|#include "platform/backend/backend.h"'      # a program on the backends
  'formats/dates.cpp|#include "platform/backend/key_decoder.h"' # formats/ on the backends
  'suite/main.cpp|#include "setup/pages.h"'          # the binary of brack2 and report on setup/
  'reports/pages.cpp|#include "../platform/backend/display.h"' # the backends by a path
)
for case in "${cases[@]}"; do
  file=${case%%|*} include=${case#*|}
  plant "$file" "$include"
  if said=$(bash "$check" "$work"); then fail "$file with $include passes"; fi
  [[ $said == "$file:1: "* ]] || fail "$file with $include: the check said \"$said\""
  take_back "$file"
done

plant brack2/report_command.cpp '#include "reports/register.h"'  # a program on reports/
plant brack2/program.cpp '#include "imports/qif.h"'     # a program on imports/
plant imports/qif.cpp '#include "formats/dates.h"'      # imports/ on formats/
plant report/menu.cpp '#include "menu.h"'              # a header beside the file: its own
plant platform/speaker.cpp '#include "platform/backend/backend.h"'  # the platform on its own
plant suite/main.cpp '#include "report/menu.h"'        # the binary of the two on a program
bash "$check" "$work" >/dev/null || fail "an allowed include is refused"
echo "PASS: test_check_includes"
