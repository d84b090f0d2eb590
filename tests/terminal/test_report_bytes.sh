# The command line's report formats on a terminal: the disk file's bytes, the printer's stream
# and the exports are for a file or a printer, so on a terminal they are refused with a message that names --output
# and a pipe, and a payee holding a terminal's control sequence (ESC ] 0 ; ... BEL, which
# retitles the window) never reaches it; txt shows such characters as their code page 437
# glyphs. A control run proves the pane takes the sequence. $1 is the directory of the built
# programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_report_bytes.sh BIN_DIR}" brack2
brack2="$bin_dir/brack2"
export BRACK_TODAY=1991-06-15
accounts="$TERM_DIR/accounts"
"$brack2" --sample "$accounts" --codes 4 >/dev/null || fail "no sample account"
# A savings payee, its field's width kept: ESC ] 0 ; PWNED BEL and blanks for "INTEREST".
sed -i 's/INTEREST        /\x1b]0;PWNED\x07      /' "$accounts/SAVINGS.DTA"
grep -q PWNED "$accounts/SAVINGS.DTA" || fail "the payee was not planted"

title() {
  term_tmux display-message -p -t "$1" '#{pane_title}'
}

term_start control sh -c 'printf "\033]0;PWNED\007"; echo shown'
term_wait_for control "shown"
[ "$(title control)" = PWNED ] || fail "the pane does not take a title from the sequence"

# The printer's stream too, and the terminal named as standard output (-o -, /dev/stdout).
for run in dos print dif grf "dos -o -" "print --output /dev/stdout"; do
  format=${run%% *}
  session=$(echo "$run" | tr -c 'a-z\n' _)
  term_start "$session" sh -c "cd '$accounts' && exec '$brack2' --report 1 SAVINGS --from 01-01-89 --format $run"
  status=$(term_wait_ended "$session")
  [ "$status" = 12 ] || fail "--format $run on a terminal: exit status $status"
  term_wait_for "$session" "--format $format is bytes for a file or a printer, not for a terminal"
  # The whole line, joined where the pane wrapped it (inside a word, for some formats).
  term_tmux capture-pane -p -J -t "$session" | grep -qF -- "--format $format is bytes for a file or a printer, not for a terminal: give --output FILE or send it into a pipe" ||
    fail "--format $run: $(term_tmux capture-pane -p -J -t "$session")"
  [ "$(title "$session")" != PWNED ] || fail "--format $run retitled the terminal"
done

term_start txt sh -c "cd '$accounts' && exec '$brack2' --report 4 SAVINGS --from 06-15-89 --to 08-15-89"
status=$(term_wait_ended txt)
[ "$status" = 0 ] || fail "--format txt: exit status $status"
# The page's end has scrolled the line away: the pane's history holds it.
term_tmux capture-pane -p -S - -t txt | grep -qF "07-03          ←]0;PWNED•" ||
  fail "txt: the payee's glyphs are not shown: $(term_tmux capture-pane -p -S - -t txt)"
[ "$(title txt)" != PWNED ] || fail "txt retitled the terminal"
echo "PASS"
