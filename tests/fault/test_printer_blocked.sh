# A printer command that never reads, in a real terminal: while the pipe is full the screen
# shows the report and the keyboard is looked at (Space brings the cancel question, Esc gives
# the report up), and the command is ended with its job; SIGTERM while the printer is full ends
# the program with the command and the hand-over gone and the terminal given back. $1 is the
# directory of the built programs.
set -u
. "$(dirname "$0")/../terminal/lib.sh"
term_init
term_programs "${1:?usage: test_printer_blocked.sh BIN_DIR}" brack2 report

export TMPDIR="$TERM_DIR/tmp" BRACK_TODAY=1991-06-15 PRINTER_PID="$TERM_DIR/printer.pid"
export BRACK_LPT1='|echo $$ > "$PRINTER_PID"; exec sleep 1000'
mkdir -p "$TMPDIR"
"$bin_dir/brack2" --sample "$TERM_DIR/acc" --transactions 3000 >/dev/null || fail "no sample account"

running() {
  [ -r "/proc/$1/stat" ] && ! awk '{ exit !($3 == "Z") }' "/proc/$1/stat"
}

# Starts a register to the printer and waits until the printer's pipe is full.
print_register() {
  local session=$1
  rm -f "$PRINTER_PID"
  term_start "$session" sh -c "cd '$TERM_DIR/acc' && exec '$bin_dir/brack2'"
  term_wait_for "$session" "Select desired Report number"
  term_keys "$session" 4
  term_wait_for "$session" "Low date"
  term_keys "$session" 010180 Enter 123199 Enter
  term_wait_for "$session" "<S>creen"
  term_keys "$session" P
  term_wait_for "$session" "When printer is ready"
  term_keys "$session" Enter
  term_wait_for "$session" "Check Register"  # the lines echoed before the pipe filled
  local i
  for i in $(seq 100); do
    [ -s "$PRINTER_PID" ] && break
    sleep 0.05
  done
  printer=$(cat "$PRINTER_PID") || fail "$session: the printer command did not start"
  sleep 1  # far more than a pipe holds is on its way: the write is blocked now
  running "$printer" || fail "$session: the printer command ended by itself"
}

check_handover_gone() {
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$1: left in TMPDIR: $(ls -A "$TMPDIR")"
}

check_printer_gone() {
  local i
  for i in $(seq 60); do
    running "$printer" || return 0
    sleep 0.05
  done
  fail "$1: the printer command $printer is still running"
}

print_register cancel
term_keys cancel Space
term_wait_for cancel "Press <Esc> to cancel or <Spacebar> to continue"
term_keys cancel Escape
term_wait_for cancel "End of Report"
check_printer_gone cancel
term_keys cancel Enter
term_wait_for cancel "Select desired Report number"
term_keys cancel q Y
status=$(term_wait_ended cancel)
[ "$status" = 0 ] || fail "cancel: exit status $status"
check_handover_gone cancel

print_register term
kill -TERM "$(term_pid term)"
status=$(term_wait_ended term)
[ "$status" != 0 ] || fail "term: the program ended as if nothing had happened"
check_printer_gone term
check_handover_gone term
term_check_restored term "Check Register"
echo "PASS"
