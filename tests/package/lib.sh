# Helpers for the package tests: source it with the build directory as $1 and the source
# directory as $2. Each test works in a scratch directory of its own, removed at the end.
set -u
build_dir=$(cd "${1:?build directory}" && pwd)
source_dir=$(cd "${2:?source directory}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/brack-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The commands bin/ must hold: the graph program's only where the build has it.
expected_commands() {
  printf '%s\n' brackenfolio brackenfolio-sample brackenfolio-setup
  [ "${BRACK_HAS_GRAPH:-0}" = 1 ] && echo brackenfolio-graph
}

# check_layout PREFIX: the installed tree's names. bin/ holds exactly the expected commands,
# none named as a standard command, each with its manual page; the programs lie under
# lib/brackenfolio with the names chaining looks for; the distribution beside them; the bash
# completion of brackenfolio.
check_layout() {
  local prefix=$1 name
  [ "$(ls "$prefix/bin" | sort)" = "$(expected_commands | sort)" ] ||
    fail "bin/ holds: $(ls "$prefix/bin" | tr '\n' ' ')"
  for name in $(expected_commands); do
    [ -x "$prefix/bin/$name" ] || fail "bin/$name does not lead to a program"
    [ -f "$prefix/share/man/man1/$name.1" ] || fail "no manual page for $name"
  done
  for name in install setup report brack2 INSTALL.EXE; do
    [ ! -e "$prefix/bin/$name" ] || fail "bin/$name clashes with a standard command"
  done
  # Nor does any other package of this system bring a command of the same name.
  local found owner
  for name in $(expected_commands); do
    found=$(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin command -v "$name")
    [ -n "$found" ] || continue
    owner=$(dpkg -S "$found" 2>/dev/null | cut -d: -f1)
    [ "$owner" = brackenfolio ] || fail "$name is also $found (${owner:-not from a package})"
  done
  for name in brack2 report setup; do
    [ -x "$prefix/lib/brackenfolio/$name" ] || fail "lib/brackenfolio/$name missing"
  done
  for name in INSTALL.EXE README BRACK1.PAK BRACKX.PAK BRACK2.PAK LHA; do
    [ -f "$prefix/lib/brackenfolio/dist/$name" ] || fail "dist/$name missing"
  done
  for name in brackenfolio-profile brackenfolio-accounts; do
    [ -f "$prefix/share/man/man5/$name.5" ] || fail "no manual page $name(5)"
  done
  [ -f "$prefix/share/bash-completion/completions/brackenfolio" ] ||
    fail "no bash completion for brackenfolio"
}

# check_help_version DIR NAME...: each program answers --help (its usage under the name it was
# started by, its options and exit statuses on standard output) and --version (the same name),
# exit status 0, nothing on standard error, no terminal opened (no escape sequence written,
# none needed: standard input is not a terminal).
check_help_version() {
  local dir=$1 name out
  shift
  for name in "$@"; do
    out=$("$dir/$name" --help </dev/null 2>"$work/stderr") || fail "$name --help: exit status $?"
    [[ $out == "usage: $name "* ]] || fail "$name --help printed: $out"
    [[ $out == *$'\nOptions:\n'*'  --help '*$'\nExit status:\n  0  '* ]] ||
      fail "$name --help lacks its options or exit statuses: $out"
    [ ! -s "$work/stderr" ] || fail "$name --help wrote to standard error: $(cat "$work/stderr")"
    [[ $out != *$'\e'* ]] || fail "$name --help wrote escape sequences"
    out=$("$dir/$name" --version </dev/null 2>"$work/stderr") || fail "$name --version: exit $?"
    [[ $out =~ ^"$name"\ \(Brackenfolio\)\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
      fail "$name --version printed: $out"
    [ ! -s "$work/stderr" ] || fail "$name --version wrote to standard error"
  done
}

# check_error_names PREFIX: each installed command's messages on standard error start with
# its own name, with its documented exit status.
check_error_names() {
  local bin=$1/bin dir="$work/errors" status
  mkdir -p "$dir/empty" "$dir/sample"
  expect_error() {  # STATUS TEXT COMMAND...: the one way the command ends and what it says
    local want=$1 text=$2
    shift 2
    status=0
    (cd "$dir/$place" && "$@" </dev/null >/dev/null 2>"$work/stderr") || status=$?
    [ "$status" = "$want" ] || fail "$*: exit status $status, not $want: $(cat "$work/stderr")"
    [[ $(cat "$work/stderr") == "$text"* ]] || fail "$*: said $(cat "$work/stderr")"
  }
  place=empty expect_error 2 "brackenfolio-sample: no directory given for the sample"$'\n'"usage: brackenfolio-sample DIR " "$bin/brackenfolio-sample"
  "$bin/brackenfolio-sample" "$dir/sample" >/dev/null || fail "brackenfolio-sample failed"
  place=empty expect_error 2 "brackenfolio: no account given, and no BRACK.PRO here to name one" "$bin/brackenfolio"
  place=empty expect_error 2 "brackenfolio: usage: brackenfolio " "$bin/brackenfolio" --bogus
  place=sample expect_error 4 "brackenfolio: needs a terminal" "$bin/brackenfolio"
  place=sample expect_error 4 "brackenfolio-setup: needs a terminal" "$bin/brackenfolio-setup"
  if [ "${BRACK_HAS_GRAPH:-0}" = 1 ]; then
    place=empty expect_error 1 "brackenfolio-graph: NONE.GRF: cannot be opened" "$bin/brackenfolio-graph" NONE.GRF
  fi
}

# Every file and link of a tree with its content, to prove that running changed nothing.
tree_state() {
  (cd "$1" && find . \( -type f -o -type l \) -print0 | sort -z | xargs -0 sha256sum -- &&
    find . -printf '%p %y %m\n' | sort)
}

# run_installed PREFIX [TREE]: as a new user would, with nothing of the build on PATH: the
# sample written by brackenfolio-sample, then brackenfolio runs report 4 to
# C:\REPORTS\REG.TXT (the home directory's REPORTS), hands back and leaves; report 2's graph
# file is drawn as a chart; the settings editor saves a profile. The installed tree (TREE, by
# default PREFIX) stays as it was.
run_installed() {
  local prefix=$1 tree=${2:-$1} home="$work/home" before
  rm -rf "$home" && mkdir -p "$home/money" "$home/REPORTS" "$work/tmp"
  before=$(tree_state "$tree")
  (
    cd "$home/money" || exit 1
    export HOME="$home" PATH=/usr/bin:/bin TMPDIR="$work/tmp" BRACK_TODAY=2026-12-15
    unset BRACK_DRIVES
    "$prefix/bin/brackenfolio-sample" . >/dev/null || fail "brackenfolio-sample failed"
    [ -f CHECKING.DTA ] && [ -f BRACK.PRO ] || fail "no sample written"
    "$prefix/bin/brackenfolio" --headless \
      --keys '4{Enter}{Enter}DC:\REPORTS\REG.TXT{Enter}{Enter}{Esc}{Esc}' \
      --dump-screen "$work/screen.txt" || fail "brackenfolio ended with exit status $?"
    # Report 2's graph file, drawn by the graph program beside it.
    if [ "${BRACK_HAS_GRAPH:-0}" = 1 ]; then
      "$prefix/bin/brackenfolio" --headless \
        --keys '2{Enter}{Enter}A{F10}DC:\REPORTS\MONTHS.GRF{Enter}{Enter}{Esc}Q' ||
        fail "brackenfolio (report 2) ended with exit status $?"
      "$prefix/bin/brackenfolio-graph" "$home/REPORTS/MONTHS.GRF" || fail "brackenfolio-graph failed"
      grep -q "<svg" "$home/REPORTS/MONTHS.svg" || fail "brackenfolio-graph drew no chart"
    fi
    # The settings editor saves a new BRACK.PRO into the directory it was started in.
    mkdir "$home/settings" && cd "$home/settings" || exit 1
    "$prefix/bin/brackenfolio-setup" --headless --keys '{F10}' --dump-screen "$work/setup.txt" ||
      fail "brackenfolio-setup ended with exit status $?"
    head -n 1 BRACK.PRO | grep -q $'^Brackenfolio Profile file\r$' || fail "setup saved no BRACK.PRO"
  ) || exit 1
  grep -q "back from the reports" "$work/screen.txt" || fail "no hand-back: $(cat "$work/screen.txt")"
  local report="$home/REPORTS/REG.TXT"
  [ -f "$report" ] || fail "the report was not written to ~/REPORTS/REG.TXT"
  head -n 2 "$report" | grep -q $'Check Register\r$' || fail "the report is not a register in CR LF"
  grep -q 'BEGINNING BALANCE' "$report" || fail "the register has no opening line"
  [ "$(grep -c $'x\r$' "$report")" -gt 10 ] || fail "the register lists too few transactions"
  [ "$(tree_state "$tree")" = "$before" ] || fail "running wrote into the installed tree"
}
