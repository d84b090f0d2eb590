# Signals from outside during a long report in a real terminal: SIGTERM, SIGHUP and SIGINT sent
# to the program while the register of a 32,767-transaction account is on the screen end it
# with the terminal given back in its normal modes, the full-screen display left and the
# hand-over's private directory removed. $1 is the directory of the built programs.
set -u
. "$(dirname "$0")/../terminal/lib.sh"
term_init
bin_dir=$(cd "${1:?usage: test_signals.sh BIN_DIR}" && pwd) || fail "no directory $1"
brack2="$bin_dir/brack2"
[ -x "$brack2" ] || fail "$brack2 not built"
[ -x "$bin_dir/report" ] || fail "$bin_dir/report not built"

export TMPDIR="$TERM_DIR/tmp" BRACK_TODAY=1991-06-15
mkdir -p "$TMPDIR"
"$brack2" --sample "$TERM_DIR/big" --transactions 32767 >/dev/null || fail "no sample account"

for signal in TERM HUP INT; do
  session=sig$signal
  term_start "$session" sh -c "cd '$TERM_DIR/big' && exec '$brack2'"
  term_wait_for "$session" "Select desired Report number"
  term_keys "$session" 4
  term_wait_for "$session" "Low date"
  term_keys "$session" 010180 Enter 123199 Enter
  term_wait_for "$session" "<S>creen"
  term_keys "$session" S
  term_wait_for "$session" "Check Register"
  term_keys "$session" Space  # on past the first page
  sleep 0.2
  kill "-$signal" "$(term_pid "$session")"
  status=$(term_wait_ended "$session")
  [ "$status" != 0 ] || fail "$session: the program ended as if nothing had happened"
  term_check_restored "$session" "Check Register"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$session: left in TMPDIR: $(ls -A "$TMPDIR")"
done
echo "PASS"
