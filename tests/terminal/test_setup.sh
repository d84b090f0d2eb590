# setup in a real terminal: page 1 appears, a refused key rings the bell once, a typed field
# is saved with F10 into BRACK.PRO of the directory it was started in, a second run shows the
# saved value and leaves with Esc writing nothing, and the terminal is given back both times.
# $1 is the directory of the built programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_setup.sh BIN_DIR}" setup
setup="$bin_dir/setup"

term_start save "$setup"
term_wait_for save "Brackenfolio setup"
term_wait_for save "Exit color : WHITE ON BLUE"
term_wait_for save "Available Colors"
# A comma is refused in the path field: its error beep of two pitches rings the bell once.
output="$TERM_DIR/output"
term_tmux pipe-pane -t save -o "cat >>'$output'"
sleep 0.2
term_keys save ,
for i in $(seq 100); do
  [ -f "$output" ] && grep -q $'\a' "$output" && break
  sleep 0.05
done
sleep 0.3
bells=$(tr -cd '\a' <"$output" 2>/dev/null | wc -c)
[ "$bells" = 1 ] || fail "the refused comma rang the bell $bells times"
term_keys save NPage
term_wait_for save "Maximum Records 1000, 2000, 3000 or 4000...................: 2000"
term_keys save 4000
term_keys save F10
status=$(term_wait_ended save)
[ "$status" = 0 ] || fail "save: exit status $status"
profile="$TERM_DIR/save/BRACK.PRO"
[ -f "$profile" ] || fail "no BRACK.PRO written"
grep -q $'^RECORDS 4000\r$' "$profile" || fail "BRACK.PRO lacks RECORDS 4000: $(cat -A "$profile")"
[ "$(wc -l <"$profile")" = 52 ] || fail "BRACK.PRO has $(wc -l <"$profile") lines"
term_check_restored save "Brackenfolio setup"

# The second run reads the saved file; Esc leaves it as it was.
mkdir -p "$TERM_DIR/again"
cp "$profile" "$TERM_DIR/again/BRACK.PRO"
term_start again "$setup"
term_wait_for again "Brackenfolio setup"
term_keys again NPage
term_wait_for again "or 4000...................: 4000"
term_keys again 1 Escape
status=$(term_wait_ended again)
[ "$status" = 0 ] || fail "again: exit status $status"
cmp -s "$profile" "$TERM_DIR/again/BRACK.PRO" || fail "Esc changed BRACK.PRO"
term_check_restored again "Brackenfolio setup"
echo "PASS"
