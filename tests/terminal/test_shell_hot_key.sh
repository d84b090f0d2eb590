# The shell hot key in a real terminal: from the report menu of a sample account, Alt-D hands
# the terminal to the user's shell; a command runs in it, "exit" brings the report menu back as
# it was, and Q with Y then leaves through the farewell screen with the terminal given back.
# $1 is the directory of the built programs.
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
echo "PASS"
