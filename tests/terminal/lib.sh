# Terminal test helpers: programs run in tmux sessions of exactly 80 x 25 cells with
# TERM=xterm-256color (or $term_type) and LANG=C.UTF-8, on a tmux server of the test's own.
# Each program runs under a small wrapper shell that records its pid, its exit status and the
# terminal modes (stty -a) after it ended, so that a test can check the terminal was given back;
# then it writes "WRAPPER DONE" where the program left the cursor (nothing when $term_quiet is
# set, for tests that compare the screen the program left).
# Source this file, then call term_init (and term_programs for the programs a test runs).

TMUX_SOCKET="brack-term-$$"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

term_tmux() {
  tmux -L "$TMUX_SOCKET" -f /dev/null "$@"
}

term_cleanup() {
  term_tmux kill-server 2>/dev/null
  rm -rf "$TERM_DIR"
}

term_init() {
  command -v tmux >/dev/null 2>&1 || fail "tmux not installed"
  TERM_DIR=$(mktemp -d "${TMPDIR:-/tmp}/brack-term.XXXXXX") || fail "no temporary directory"
  trap term_cleanup EXIT
}

# term_programs BIN_DIR [PROGRAM...]: sets bin_dir to the absolute path of BIN_DIR, the
# directory of the built programs, and fails unless each PROGRAM in it is built.
term_programs() {
  bin_dir=$(cd "$1" && pwd) || fail "no directory $1"
  shift
  local program
  for program in "$@"; do
    [ -x "$bin_dir/$program" ] || fail "$bin_dir/$program not built"
  done
}

term_type=xterm-256color
term_quiet=""

# term_start SESSION COMMAND [ARGS...]: starts COMMAND in a new 80 x 25 session.
term_start() {
  local session=$1
  shift
  local dir="$TERM_DIR/$session"
  mkdir -p "$dir"
  cat >"$dir/run.sh" <<'EOF'
dir=$1
shift
ulimit -c 0 2>/dev/null
# The program keeps the terminal as its standard error; the shell's own notices are dropped.
exec 3>&2 2>/dev/null
sh -c 'echo $$ > "$0/pid"; exec "$@" 2>&3 3>&-' "$dir" "$@"
echo $? >"$dir/status.tmp"
stty -a >"$dir/stty"
mv "$dir/status.tmp" "$dir/status"
[ -n "$TERM_QUIET" ] || echo "WRAPPER DONE"
exec sleep 600
EOF
  term_tmux new-session -d -s "$session" -x 80 -y 25 -c "$dir" \
    env TERM="$term_type" TERM_QUIET="$term_quiet" LANG=C.UTF-8 LC_ALL= \
    sh "$dir/run.sh" "$dir" "$@" ||
    fail "cannot start a tmux session"
  term_wait_file "$dir/pid" 5 || fail "$session: the program did not start"
}

# term_wait_file FILE [SECONDS]: waits until FILE has content (default 10 s); false if it never does.
term_wait_file() {
  local i
  for i in $(seq $((${2:-10} * 20))); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# term_keys SESSION KEY...: tmux key names (Up, F10, BTab, C-Home, Escape, M-s) or text.
term_keys() {
  local session=$1
  shift
  term_tmux send-keys -t "$session" "$@"
}

# term_bytes SESSION HEX...: raw bytes, as a terminal would send them.
term_bytes() {
  local session=$1
  shift
  term_tmux send-keys -t "$session" -H "$@"
}

term_resize() {
  term_tmux resize-window -t "$1" -x "$2" -y "$3"
}

# The pane's text, one line per row.
term_screen() {
  term_tmux capture-pane -p -t "$1"
}

# term_compare SESSION NAME [SECONDS]: waits until the pane shows, cell by cell with colours,
# the screen a headless run dumped into NAME.txt and NAME.attr, and the terminal's cursor
# stands where that run left its cursor (default 5 s). Needs $bin_dir/screen_compare.
term_compare() {
  local session=$1 name=$2 seconds=${3:-5} colours=16 i
  case $term_type in linux | screen | vt* | ansi) colours=8 ;; esac
  for i in $(seq $((seconds * 10))); do
    term_tmux capture-pane -p -e -N -t "$session" >"$TERM_DIR/$session.capture"
    # shellcheck disable=SC2046
    "$bin_dir/screen_compare" "$TERM_DIR/$session.capture" "$name.txt" "$name.attr" $colours \
      $(term_tmux display-message -p -t "$session" '#{cursor_x} #{cursor_y}') \
      >"$TERM_DIR/$session.differences" && return 0
    sleep 0.1
  done
  echo "--- screen of $session ($term_type):" >&2
  term_screen "$session" >&2
  cat "$TERM_DIR/$session.differences" >&2
  fail "$session: the terminal does not show the screen of $(basename "$name")"
}

# The pane's first row with its colours as escape sequences.
term_screen_colours() {
  term_tmux capture-pane -p -e -t "$1" -S 0 -E 0
}

# The pane's text as one line: rows trimmed and joined by a blank (for wrapped messages).
term_screen_joined() {
  term_screen "$1" | sed 's/[[:space:]]*$//' | tr '\n' ' ' | tr -s ' '
}

# term_wait_for SESSION TEXT [SECONDS]: waits until TEXT shows on the screen (default 5 s).
term_wait_for() {
  local session=$1 text=$2 seconds=${3:-5} i
  for i in $(seq $((seconds * 20))); do
    term_screen_joined "$session" | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  echo "--- screen of $session:" >&2
  term_screen "$session" >&2
  fail "$session: \"$text\" did not appear within $seconds s"
}

# term_begin_install SESSION: answers the installer's questions with the hard disk, the default
# drive and subdirectory and "create it", then begins the installation.
term_begin_install() {
  local session=$1
  term_wait_for "$session" "Enter selection [1-2]?"
  term_keys "$session" 1
  term_wait_for "$session" "Install to which drive?"
  term_keys "$session" Enter
  term_wait_for "$session" "Enter the complete name of the destination subdirectory:"
  term_keys "$session" Enter
  term_wait_for "$session" "Would you like to have it created [Y or N]?"
  term_keys "$session" y
  term_wait_for "$session" "Press any key to begin Installation Process"
  term_keys "$session" Space
}

term_pid() {
  cat "$TERM_DIR/$1/pid"
}

# term_wait_ended SESSION [SECONDS]: waits until the program has ended; prints its status.
term_wait_ended() {
  local session=$1 seconds=${2:-5} i
  for i in $(seq $((seconds * 20))); do
    if [ -f "$TERM_DIR/$session/status" ]; then
      cat "$TERM_DIR/$session/status"
      return 0
    fi
    sleep 0.05
  done
  fail "$session: the program did not end within $seconds s"
}

# term_check_restored SESSION TEXT: the terminal the program left behind is in its normal
# modes (line editing, echo, signals from keys, CR to LF, flow control, output processing)
# and off the full screen: TEXT, shown by the program, is gone with it.
term_check_restored() {
  local session=$1 text=$2 stty_file="$TERM_DIR/$1/stty" mode
  for mode in icanon echo isig icrnl ixon opost onlcr; do
    grep -qE "(^|[ ;])$mode([ ;]|\$)" "$stty_file" ||
      fail "$session: terminal not restored: $mode is off ($(tr '\n' ' ' <"$stty_file"))"
  done
  term_wait_for "$session" "WRAPPER DONE"
  if term_screen_joined "$session" | grep -qF -- "$text"; then
    term_screen "$session" >&2
    fail "$session: the full-screen display was not left"
  fi
}

# term_shell SESSION: an interactive shell with job control (sh -i) in a new 80 x 25 session,
# working in $TERM_DIR/SESSION, its prompt "jobs$ ".
term_shell() {
  local session=$1
  mkdir -p "$TERM_DIR/$session"
  term_tmux new-session -d -s "$session" -x 80 -y 25 -c "$TERM_DIR/$session" \
    env TERM="$term_type" LANG=C.UTF-8 LC_ALL= ENV= PS1='jobs$ ' sh -i ||
    fail "cannot start a tmux session"
  term_wait_for "$session" 'jobs$'
}

# term_job SESSION COMMAND [ARGS...]: types the command line into the session's shell, which
# runs it as a job; the program's pid is kept for term_pid. The words must not hold a quote.
term_job() {
  local session=$1 line word
  shift
  rm -f "$TERM_DIR/$session/pid"
  line="sh -c 'echo \$\$ >$TERM_DIR/$session/pid; exec \"\$0\" \"\$@\"'"
  for word in "$@"; do line+=" '$word'"; done
  term_keys "$session" "$line" Enter
  term_wait_file "$TERM_DIR/$session/pid" 5 || fail "$session: the program did not start"
}

# term_wait_state SESSION PATTERN: waits until the program's process state (ps) matches.
term_wait_state() {
  local pid state i
  pid=$(term_pid "$1")
  for i in $(seq 100); do
    state=$(ps -o stat= -p "$pid")
    [[ $state == $2 ]] && return 0
    sleep 0.05
  done
  fail "$1: the program's state is \"$state\", not $2"
}

# term_check_stop SESSION TEXT [signal]: the program, showing TEXT, is stopped with Ctrl-Z (or
# SIGTSTP sent to it): its state is T, the shell's prompt is back on the normal screen without
# TEXT, in the terminal's normal modes; fg brings back the screen as it was, cell by cell with
# its colours and the cursor where it stood.
term_check_stop() {
  local session=$1 text=$2 dir="$TERM_DIR/$1" before cursor after mode i
  term_wait_for "$session" "$text"
  sleep 0.2
  before=$(term_tmux capture-pane -p -e -t "$session")
  cursor=$(term_tmux display-message -p -t "$session" '#{cursor_x} #{cursor_y} #{cursor_flag}')
  if [ "${3:-key}" = signal ]; then kill -TSTP "$(term_pid "$session")"; else term_keys "$session" C-z; fi
  term_wait_state "$session" 'T*'
  term_wait_for "$session" 'jobs$'
  if term_screen_joined "$session" | grep -qF -- "$text"; then
    term_screen "$session" >&2
    fail "$session: stopped, the program's screen is still there"
  fi
  rm -f "$dir/stty"
  term_keys "$session" "stty -a >'$dir/stty'" Enter
  term_wait_file "$dir/stty" 5 || fail "$session: stty did not run"
  for mode in icanon echo isig icrnl ixon opost onlcr; do
    grep -qE "(^|[ ;])$mode([ ;]|\$)" "$dir/stty" ||
      fail "$session: stopped, the terminal's $mode is off ($(tr '\n' ' ' <"$dir/stty"))"
  done
  term_keys "$session" fg Enter
  term_wait_state "$session" '[SR]*'
  for i in $(seq 100); do
    after=$(term_tmux capture-pane -p -e -t "$session")
    [ "$after" = "$before" ] &&
      [ "$(term_tmux display-message -p -t "$session" '#{cursor_x} #{cursor_y} #{cursor_flag}')" = "$cursor" ] &&
      return 0
    sleep 0.05
  done
  diff <(echo "$before") <(echo "$after") >&2
  fail "$session: fg did not bring the screen back as it was"
}
