# Sessions side by side, headless: two started together that write one report name leave one
# whole report and nothing beside it; a session killed outright (SIGKILL, so that it cannot
# remove its hand-over) beside a live one: the next start removes the dead one's directory and
# never touches the live one's. $1 is the directory of the built programs.
set -u
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
bin_dir=$(cd "${1:?usage: test_sessions.sh BIN_DIR}" && pwd) || fail "no directory $1"
brack2="$bin_dir/brack2"
[ -x "$brack2" ] && [ -x "$bin_dir/report" ] || fail "brack2 and report are not built"
dir=$(mktemp -d "${TMPDIR:-/tmp}/brack-sessions.XXXXXX") || fail "no temporary directory"
trap 'touch "$dir/stop"; wait; rm -rf "$dir"' EXIT
export TMPDIR="$dir/tmp" XDG_RUNTIME_DIR="$dir/tmp" BRACK_TODAY=1991-06-15
mkdir -p "$TMPDIR"
accounts="$dir/accounts"
"$brack2" --sample "$accounts" --transactions 3000 >/dev/null || fail "no sample account"
cd "$accounts" || fail "no $accounts"

# run KEYS NAME: a headless session, its screen dumped into NAME.screen.
run() {
  "$brack2" --headless --keys "$1" --dump-screen "$dir/$2.screen" 2>"$dir/$2.errors"
}
# The shell of the shell hot key, in which a session waits until $STOP is there; it notes the
# session's process (its parent) in $MARK first.
cat >"$dir/shell.sh" <<'EOF'
#!/bin/sh
echo $PPID >"$MARK"
i=0
while [ ! -e "$STOP" ] && [ $i -lt 300 ]; do
  sleep 0.1
  i=$((i + 1))
done
EOF
chmod +x "$dir/shell.sh"
export SHELL="$dir/shell.sh"
# await NAME...: until each session NAME has reached its shell.
await() {
  local name i
  for name in "$@"; do
    for i in $(seq 100); do
      [ -s "$dir/$name.pid" ] && break
      sleep 0.05
    done
    [ -s "$dir/$name.pid" ] || fail "the session $name did not reach its shell"
  done
}

register="4010180{Enter}123199{Enter}D"  # report 4 over all dates to a disk file
uncleared="5010180{Enter}123199{Enter}D" # report 5
run "${register}A.TXT{Enter}{Enter}QY" a || fail "report 4 alone: $(cat "$dir/a.errors")"
run "${uncleared}B.TXT{Enter}{Enter}QY" b || fail "report 5 alone: $(cat "$dir/b.errors")"
cmp -s A.TXT B.TXT && fail "the two reports are the same"

# Both write their report; each waits at its End of Report (in the shell) until both have
# written all but the last page's end, then both end.
echo "earlier" >SAME.TXT
export STOP="$dir/both-written"
MARK="$dir/one.pid" run "${register}SAME.TXT{Enter}Y{Alt-D}{Enter}QY" one &
MARK="$dir/two.pid" run "${uncleared}SAME.TXT{Enter}Y{Alt-D}{Enter}QY" two &
await one two
touch "$STOP"
wait
cmp -s SAME.TXT A.TXT || cmp -s SAME.TXT B.TXT ||
  fail "SAME.TXT is neither report whole ($(wc -c <SAME.TXT) bytes)"
leftovers=$(ls -A | grep '^\.SAME\.TXT\.')
[ -z "$leftovers" ] || fail "left beside the report: $leftovers"

export STOP="$dir/stop"
MARK="$dir/live.pid" run "{Alt-D}QY" live &
live=$!
MARK="$dir/killed.pid" run "{Alt-D}QY" killed &
await live killed
kill -KILL "$(cat "$dir/killed.pid")"
sleep 0.2
[ "$(ls "$TMPDIR" | wc -l)" = 2 ] || fail "not two hand-overs: $(ls "$TMPDIR")"

run "QY" next || fail "the next session: $(cat "$dir/next.errors")"
[ "$(ls "$TMPDIR" | wc -l)" = 1 ] || fail "the dead session's hand-over stayed: $(ls "$TMPDIR")"
touch "$STOP"
wait "$live" || fail "the live session did not end well: $(cat "$dir/live.errors")"
[ -z "$(ls -A "$TMPDIR")" ] || fail "left in TMPDIR: $(ls -A "$TMPDIR")"
echo "PASS"
