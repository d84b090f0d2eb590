# The demo in a real terminal: brack2 on a sample account starts report, whose menu appears;
# "0" rings the bell and leaves the menu as it is; Esc hands back to brack2; R starts the
# reports again, and kill -TERM gives the terminal back. $1 is the directory of the built
# programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_report_demo.sh BIN_DIR}" brack2 report
brack2="$bin_dir/brack2"

export TMPDIR="$TERM_DIR/tmp" BRACK_TODAY=1991-06-15
mkdir -p "$TMPDIR"
"$brack2" --sample "$TERM_DIR/demo" >/dev/null || fail "no sample account"

term_start demo "$brack2"
term_wait_for demo "Report List"
term_wait_for demo "Select desired Report number, or press <Esc> for Main Menu"
before=$(term_screen demo)

# Everything the programs send from now on, to find the bell in it.
output="$TERM_DIR/output"
term_tmux pipe-pane -t demo -o "cat >>'$output'"
sleep 0.2
term_keys demo 0
for i in $(seq 100); do
  [ -f "$output" ] && grep -q $'\a' "$output" && break
  sleep 0.05
done
grep -q $'\a' "$output" 2>/dev/null || fail "\"0\" did not ring the bell"
[ "$(term_screen demo)" = "$before" ] || fail "\"0\" changed the menu"

term_keys demo Escape
term_wait_for demo "back from the reports"
term_wait_for demo "Household checking"

term_keys demo R
term_wait_for demo "Report List"
kill -TERM "$(term_pid demo)"
term_wait_ended demo >/dev/null
term_check_restored demo "Report List"
echo "PASS"
