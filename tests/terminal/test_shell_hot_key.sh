# The shell hot key in a real terminal: from the report menu of a sample account, Alt-D hands
# the terminal to the user's shell; a command runs in it, Ctrl-C typed there is the shell's,
# "exit" brings the report menu back as it was, and Q with Y then leaves through the farewell
# screen with the terminal given back. SIGINT sent from outside while the shell runs ends the
# program and the shell as SIGTERM does. A shell started while a report file is being written
# holds no descriptor of the program's. $1 is the directory of the built programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_shell_hot_key.sh BIN_DIR}" brack2 report
brack2="$bin_dir/brack2"

# The session's directory holds the sample account and its BRACK.PRO.
"$brack2" --sample "$TERM_DIR/shell" >/dev/null || fail "the sample account was not written"
term_start shell env SHELL=/bin/sh PS1='brack-shell> ' "$brack2"
term_wait_for shell "Select desired Report number"
menu=$(term_screen shell)

term_keys shell M-d
term_wait_for shell "brack-shell>"
term_wait_for shell "Type EXIT to return to Brackenfolio"  # the shell starts under its window
prompt_row=$(term_screen shell | sed -n 9p)
[ "${prompt_row#brack-shell>}" != "$prompt_row" ] || fail "the shell's prompt is not on row 9"
term_keys shell 'echo inside-$((6 * 7))' Enter
term_wait_for shell "inside-42"
term_keys shell C-c  # the interrupt key is the shell's: the reports go on
term_keys shell exit Enter
back=""
for i in $(seq 100); do
  back=$(term_screen shell)
  [ "$back" = "$menu" ] && break
  sleep 0.05
done
[ "$back" = "$menu" ] || {
  echo "$back" >&2
  fail "the report menu did not come back as it was"
}

term_keys shell Q
term_wait_for shell "Are you sure you want to Quit (Y/N)?"
term_keys shell y
status=$(term_wait_ended shell)
[ "$status" = 0 ] || fail "exit status $status"
term_check_restored shell "Select desired Report number"
term_wait_for shell "Thank you for using Brackenfolio"  # the farewell screen stays

# SIGINT from another process while the shell runs.
"$brack2" --sample "$TERM_DIR/interrupt" >/dev/null || fail "the sample account was not written"
term_start interrupt env SHELL=/bin/sh PS1='brack-shell> ' "$brack2"
term_wait_for interrupt "Select desired Report number"
term_keys interrupt M-d
term_wait_for interrupt "brack-shell>"
term_keys interrupt 'echo $$ > shell.pid' Enter
term_wait_file "$TERM_DIR/interrupt/shell.pid" || fail "the shell did not start"
kill -INT "$(term_pid interrupt)"
status=$(term_wait_ended interrupt)
[ "$status" = 130 ] || fail "after SIGINT the status is $status, not 130"
shell_pid=$(cat "$TERM_DIR/interrupt/shell.pid")
for i in $(seq 40); do
  kill -0 "$shell_pid" 2>/dev/null || break
  sleep 0.05
done
! kill -0 "$shell_pid" 2>/dev/null || fail "the shell $shell_pid outlived the program"
term_check_restored interrupt "Select desired Report number"

# The descriptors a shell gets at the end of a disk report (its file written beside its name,
# the session's lock held): only the terminal's three. The "shell" lists them and ends.
printf '#!/bin/sh\nexec ls -l /proc/self/fd > "$TERM_DIR/fds"\n' >"$TERM_DIR/list_fds.sh"
chmod +x "$TERM_DIR/list_fds.sh"
"$brack2" --sample "$TERM_DIR/fds" >/dev/null || fail "the sample account was not written"
term_start fds env SHELL="$TERM_DIR/list_fds.sh" TERM_DIR="$TERM_DIR" "$brack2"
term_wait_for fds "Select desired Report number"
term_keys fds 4
term_wait_for fds "Low date"
term_keys fds 010180 Enter 123199 Enter
term_wait_for fds "<S>creen"
term_keys fds D R.TXT Enter
term_wait_for fds "End of Report"
term_keys fds M-d
term_wait_file "$TERM_DIR/fds" || fail "the listing shell did not run"
# Every line but the total: 0, 1 and 2, and the directory ls reads.
held=$(tail -n +2 "$TERM_DIR/fds" | awk '$9 !~ /^[012]$/' | grep -v ' -> /proc/[0-9]*/fd$')
[ -z "$held" ] || fail "the shell was given descriptors of the program: $held"
term_keys fds Enter
term_wait_for fds "Select desired Report number"
echo "PASS"
