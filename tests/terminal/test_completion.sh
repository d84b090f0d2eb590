# bash completes brackenfolio's command lines in a real interactive bash (Debian's
# bash-completion loaded, completion/brackenfolio sourced, in the directory of a sample): the
# reports by name and number, the formats (after --format, -O and --format=), the periods of -p
# with their blank, the payee keywords, the accounts of the directory and the account's budget
# codes, and the options of each command; the reports and formats offered are the ones the
# program itself names. $1 is the directory of the built programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_completion.sh BIN_DIR}" brack2
completion="$(cd "$(dirname "$0")/../.." && pwd)/completion/brackenfolio"
bash_completion=/usr/share/bash-completion/bash_completion
[ -f "$bash_completion" ] || fail "bash-completion is not installed"

dir="$TERM_DIR/money"
"$bin_dir/brack2" --sample "$dir" >/dev/null || fail "the sample was not written"
cat >"$TERM_DIR/bashrc" <<RC
. "$bash_completion"
. "$completion"
bind 'set completion-query-items 1000'
bind 'set page-completions off'
bind 'set bell-style none'
bind '"\\C-t": possible-completions'
PS1='cmpl\$ '
cd "$dir"
RC
term_tmux new-session -d -s cmpl -x 200 -y 50 -c "$dir" \
  env TERM="$term_type" LANG=C.UTF-8 LC_ALL= bash --noprofile --rcfile "$TERM_DIR/bashrc" -i ||
  fail "cannot start a tmux session"
term_wait_for cmpl 'cmpl$'

# The pane's last line that holds anything.
last_line() {
  term_tmux capture-pane -p -t cmpl | sed '/^[[:space:]]*$/d' | tail -n 1
}

# Clears the line being edited and the screen.
fresh_line() {
  term_keys cmpl C-u C-l
  local i
  for i in $(seq 40); do
    [ "$(term_tmux capture-pane -p -t cmpl | sed '/^[[:space:]]*$/d')" = 'cmpl$' ] && return 0
    sleep 0.05
  done
  fail "the prompt did not come back"
}

# completes TYPED EXPECTED: TYPED and a Tab give the line EXPECTED, the cursor at its end (a
# blank after a word completed whole: the pane's text loses its trailing blanks, the cursor
# keeps them).
completes() {
  local typed=$1 expected=$2 i line="" cursor=""
  local prompted="cmpl\$ $expected"
  fresh_line
  term_tmux send-keys -t cmpl -l "$typed"
  term_keys cmpl Tab
  for i in $(seq 60); do
    line=$(last_line)
    cursor=$(term_tmux display-message -p -t cmpl '#{cursor_x}')
    [ "$line" = "${prompted% }" ] && [ "$cursor" = "${#prompted}" ] && return 0
    sleep 0.05
  done
  fail "\"$typed\" and Tab gave \"$line\" (cursor at $cursor), not \"$expected\""
}

# offers TYPED: the candidates that readline lists for TYPED (possible-completions, which two
# Tabs give), one a line, sorted.
offers() {
  local typed=$1 i
  fresh_line
  term_tmux send-keys -t cmpl -l "$typed"
  term_keys cmpl C-t
  for i in $(seq 60); do
    # The listing stands between the line typed and the prompt drawn again under it.
    if [ "$(term_tmux capture-pane -p -t cmpl | grep -c '^cmpl\$ ')" -ge 2 ]; then
      term_tmux capture-pane -p -t cmpl | sed -n '2,/^cmpl\$ /p' | sed '$d' | tr -s ' ' '\n' |
        sed '/^$/d' | sort
      return 0
    fi
    sleep 0.05
  done
  fail "\"$typed\" lists nothing"
}

# expect_offers TYPED EXPECTED...: the candidates are exactly these.
expect_offers() {
  local typed=$1 got want
  shift
  got=$(offers "$typed" | tr '\n' ' ')
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "\"$typed\" offers: $got; expected: $want"
}

completes 'brackenfolio --report reg' 'brackenfolio --report register '
completes 'brackenfolio --report=unc' 'brackenfolio --report=uncleared '
completes 'brackenfolio --report 4 --format c' 'brackenfolio --report 4 --format csv '
completes 'brackenfolio --report 4 -O j' 'brackenfolio --report 4 -O json '
completes 'brackenfolio --report 4 --format=ht' 'brackenfolio --report 4 --format=html '
completes 'brackenfolio --report 4 -p last\ y' 'brackenfolio --report 4 -p last\ year '
completes 'brackenfolio --report 7 --payee ATM\ D' 'brackenfolio --report 7 --payee ATM\ DEPOSITS '
completes 'brackenfolio --report 4 CH' 'brackenfolio --report 4 CHECKING '
completes 'brackenfolio --journal SA' 'brackenfolio --journal SAVINGS '
completes 'brackenfolio --report 1 CHECKING --second SAV' 'brackenfolio --report 1 CHECKING --second SAVINGS '
completes 'brackenfolio --report 6 CHECKING --code GRO' 'brackenfolio --report 6 CHECKING --code GROCERIES '
completes 'brackenfolio --report 6 --code DINING\ O' 'brackenfolio --report 6 --code DINING\ OUT '
completes 'brackenfolio --rep' 'brackenfolio --report '
completes 'brackenfolio --report 4 --fo' 'brackenfolio --report 4 --for'

expect_offers 'brackenfolio --report 4 --fo' --force --format
expect_offers 'brackenfolio --journal CHECKING -' --second --from --to -b -e -p --help
expect_offers 'brackenfolio --import books.journal --' --rules --create --dry-run --add-codes --help
completes 'brackenfolio --import ACTIV' 'brackenfolio --import ACTIVITY.LOG '

expect_offers 'brackenfolio --report 4 ' CHECKING SAVINGS

# The reports and the formats are the program's own: the names and numbers its message of an
# unknown report lists, the formats its message of an unknown format lists.
said=$(cd "$dir" && "$bin_dir/brack2" --report nosuch 2>&1)
reports=$(echo "$said" | sed -n 's/.*(the reports are \(.*\))$/\1/p' | tr -d ',' | tr ' ' '\n')
[ "$(echo "$reports" | wc -l)" = 18 ] || fail "the reports named: $said"
# shellcheck disable=SC2086
expect_offers 'brackenfolio --report ' $reports
said=$(cd "$dir" && "$bin_dir/brack2" --report 1 --format nosuch 2>&1)
formats=$(echo "$said" | sed -n 's/.*unknown format nosuch (\(.*\))$/\1/p' | tr -d ',')
[ -n "$formats" ] || fail "the formats named: $said"
# shellcheck disable=SC2086
expect_offers 'brackenfolio --report 1 -O ' $formats
echo "PASS"
