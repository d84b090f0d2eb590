# What the terminal shows is the screen the program drew: each situation below runs headless
# (its screen and attributes dumped) and in tmux, and the pane must show the same cells in the
# same colours with the cursor in the same place, under TERM=xterm-256color and TERM=linux
# (and TERM=screen for report): report's menu and farewell, report's shell screen while the
# shell runs, setup's end in a non-default exit colour, the installer's start-check error, its
# heading while a slow archiver runs and its closing screen. Then SIGTERM while report's shell
# runs a job, and Ctrl-C on the too-small screen. $1 is the directory of the built programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_screens.sh BIN_DIR}" brack2 report setup INSTALL.EXE screen_compare
build_dir=$(dirname "$bin_dir")
export BRACK_TODAY=1991-06-15 TMPDIR="$TERM_DIR/tmp"
mkdir -p "$TMPDIR"
term_quiet=1
dumps="$TERM_DIR/dumps"
mkdir -p "$dumps"

# headless NAME EXPECTED_STATUS COMMAND...: runs COMMAND (a program with the platform's
# options) headless with its screen dumped into NAME.txt and NAME.attr. KEYS is the script.
headless() {
  local name=$1 expected=$2 status
  shift 2
  "$@" --headless --keys "$KEYS" --dump-screen "$dumps/$name.txt" \
    --dump-attributes "$dumps/$name.attr" >/dev/null 2>&1
  status=$?
  [ "$status" = "$expected" ] || fail "headless $name: exit status $status, not $expected"
}

# ended SESSION STATUS: the program in SESSION ended with STATUS and gave the terminal back.
ended() {
  local status mode
  status=$(term_wait_ended "$1" 10)
  [ "$status" = "$2" ] || fail "$1: exit status $status, not $2"
  for mode in icanon echo isig icrnl ixon opost onlcr; do
    grep -qE "(^|[ ;])$mode([ ;]|\$)" "$TERM_DIR/$1/stty" || fail "$1: terminal mode $mode not restored"
  done
}

wait_file() {
  term_wait_file "$1" || fail "$1 did not appear"
}

gone() {
  local i
  for i in $(seq 100); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  fail "$2 (pid $1) is still there: $(ps -o pid,stat,args -p "$1" | tail -1)"
}

# ---- report: the menu, the farewell and the shell's screen
account="$TERM_DIR/account"
"$bin_dir/brack2" --sample "$account" >/dev/null || fail "no sample account"
cd "$account" || fail "no $account"
KEYS="" headless menu 3 "$bin_dir/brack2"
KEYS="Qy" headless farewell 0 "$bin_dir/brack2"
for term_type in xterm-256color screen linux; do
  term_start "report-$term_type" sh -c 'cd "$0" && exec "$1"' "$account" "$bin_dir/brack2"
  term_compare "report-$term_type" "$dumps/menu"
  term_keys "report-$term_type" Q
  term_wait_for "report-$term_type" "Are you sure you want to Quit (Y/N)?"
  term_keys "report-$term_type" y
  ended "report-$term_type" 0
  term_compare "report-$term_type" "$dumps/farewell"
done
term_type=xterm-256color

# Esc at the error message leaves report with its screen standing (no activity log: error 53).
broken="$TERM_DIR/no-log"
cp -r "$account" "$broken" && rm "$broken/ACTIVITY.LOG" || fail "no copy of the account"
(cd "$broken" && KEYS="9S{Esc}" headless error-end 0 "$bin_dir/brack2")
term_start error-end sh -c 'cd "$0" && exec "$1"' "$broken" "$bin_dir/brack2"
term_keys error-end 9 S
term_wait_for error-end "53 in"
term_keys error-end Escape
ended error-end 0
term_compare error-end "$dumps/error-end"

# A shell that only sleeps: headless, SIGTERM ends it and report, which dumps the screen.
cat >"$TERM_DIR/sleeper" <<'EOF'
#!/bin/sh
echo $$ >"$SLEEPER_PID"
exec sleep 60
EOF
chmod +x "$TERM_DIR/sleeper"
SHELL="$TERM_DIR/sleeper" SLEEPER_PID="$TERM_DIR/headless-sleeper.pid" \
  "$bin_dir/brack2" --headless --keys "{Alt-D}" --dump-screen "$dumps/shell.txt" \
  --dump-attributes "$dumps/shell.attr" >/dev/null 2>&1 &
headless_report=$!
wait_file "$TERM_DIR/headless-sleeper.pid"
kill -TERM "$headless_report"
wait "$headless_report"
status=$?
[ "$status" = 143 ] || fail "headless report ended with $status after SIGTERM"
gone "$(cat "$TERM_DIR/headless-sleeper.pid")" "the headless shell"

term_start shell env SHELL="$TERM_DIR/sleeper" SLEEPER_PID="$TERM_DIR/sleeper.pid" \
  sh -c 'cd "$0" && exec "$1"' "$account" "$bin_dir/brack2"
term_wait_for shell "Select desired Report number"
term_keys shell M-d
wait_file "$TERM_DIR/sleeper.pid"
term_compare shell "$dumps/shell"
kill -TERM "$(term_pid shell)"
ended shell 143
gone "$(cat "$TERM_DIR/sleeper.pid")" "the shell"

# SIGTERM while a shell with job control runs a job in the foreground: the shell and its job
# end, report is not left stopped, the terminal is given back.
for shell in /bin/sh /bin/bash; do
  [ -x "$shell" ] || continue
  session="sigterm-$(basename "$shell")"
  term_start "$session" env SHELL="$shell" PS1='brack-shell> ' \
    sh -c 'cd "$0" && exec "$1"' "$account" "$bin_dir/brack2"
  term_wait_for "$session" "Select desired Report number"
  term_keys "$session" M-d
  term_wait_for "$session" "Type EXIT to return to Brackenfolio"
  term_keys "$session" "echo \$\$ >$TERM_DIR/$session.shell; sh -c 'echo \$\$ >$TERM_DIR/$session.job; exec sleep 300'" Enter
  wait_file "$TERM_DIR/$session.job"
  report_pid=$(term_pid "$session")
  kill -TERM "$report_pid"
  ended "$session" 143
  gone "$(cat "$TERM_DIR/$session.shell")" "$shell"
  gone "$(cat "$TERM_DIR/$session.job")" "the job in $shell"
done

# ---- setup: the end in the exit colour red on black, after page 2
profile_dir="$TERM_DIR/profile"
mkdir -p "$profile_dir"
sed 's/^EXIT COLOR .*\r$/EXIT COLOR                RED ON BLACK\r/' "$account/BRACK.PRO" \
  >"$profile_dir/BRACK.PRO"
grep -q "RED ON BLACK" "$profile_dir/BRACK.PRO" || fail "no exit colour in the profile"
cd "$profile_dir" || fail "no $profile_dir"
KEYS="{PgDn}{Esc}" headless setup-end 0 "$bin_dir/setup"
grep -q 04 "$dumps/setup-end.attr" || fail "the headless end is not in red on black"
for term_type in xterm-256color linux; do
  term_start "setup-$term_type" sh -c 'cd "$0" && exec "$1"' "$profile_dir" "$bin_dir/setup"
  term_wait_for "setup-$term_type" "Brackenfolio setup"
  term_keys "setup-$term_type" NPage
  term_wait_for "setup-$term_type" "Maximum Records"
  term_keys "setup-$term_type" Escape
  ended "setup-$term_type" 0
  term_compare "setup-$term_type" "$dumps/setup-end"
done
term_type=xterm-256color

# ---- install: the start check, the heading while the archiver runs, the closing screen
if [ ! -f "$build_dir/dist/INSTALL.EXE" ] || [ "$bin_dir/INSTALL.EXE" -nt "$build_dir/dist/INSTALL.EXE" ]; then
  cmake --build "$build_dir" --target dist >"$TERM_DIR/dist.log" 2>&1 ||
    { cat "$TERM_DIR/dist.log" >&2; fail "the dist target failed"; }
fi
dist="$TERM_DIR/dist"
cp -p -R "$build_dir/dist" "$dist"
elsewhere="$TERM_DIR/elsewhere"
mkdir -p "$elsewhere"
cd "$elsewhere" || fail "no $elsewhere"
KEYS="" headless start-check 0 "$dist/INSTALL.EXE"
for term_type in xterm-256color linux; do
  term_start "check-$term_type" sh -c 'cd "$0" && exec "$1"' "$elsewhere" "$dist/INSTALL.EXE"
  ended "check-$term_type" 0
  term_compare "check-$term_type" "$dumps/start-check"
done
term_type=xterm-256color

# A stand-in archiver that prints a line and, the first time, waits until it may go on; then
# the real one unpacks. It says it waits only once the installer has taken the line out of the
# pipe (FIONREAD on its output is 0) and a moment more to draw it, so that a screen dumped when
# the installer is ended then holds the line.
real_lha=$(command -v lha) || fail "the lha archiver is not installed (Debian: jlha-utils)"
stand_in="$TERM_DIR/stand-in"
mkdir -p "$stand_in"
cat >"$stand_in/lha" <<EOF
#!/bin/sh
echo "Extracting with the stand-in archiver"
if [ ! -e "\$LHA_GO" ]; then
  perl -e 'for (1 .. 1000) { my \$n = pack("L", 0); ioctl(STDOUT, 0x541B, \$n) or last;
             last if unpack("L", \$n) == 0; select(undef, undef, undef, 0.01) }'
  sleep 0.2
  echo \$\$ >"\$LHA_WAITING"
  i=0
  while [ ! -e "\$LHA_GO" ] && [ \$i -lt 600 ]; do sleep 0.05; i=\$((i + 1)); done
fi
exec "$real_lha" "\$@"
EOF
chmod +x "$stand_in/lha"
keys="1{Enter}{Enter}y "
# install_env HOME_DIR NAME: the environment of an installation into HOME_DIR.
install_env() {
  mkdir -p "$1"
  echo "BRACK_DRIVES=C=$1;D=$dist PATH=$stand_in:$PATH LHA_GO=$TERM_DIR/$2.go LHA_WAITING=$TERM_DIR/$2.waiting"
}
cd "$dist" || fail "no $dist"
# shellcheck disable=SC2046
env $(install_env "$TERM_DIR/home-heading" heading) "$dist/INSTALL.EXE" --headless --keys "$keys" \
  --dump-screen "$dumps/heading.txt" --dump-attributes "$dumps/heading.attr" >/dev/null 2>&1 &
headless_install=$!
wait_file "$TERM_DIR/heading.waiting"
kill -TERM "$headless_install"
wait "$headless_install"
touch "$TERM_DIR/heading.go"
touch "$TERM_DIR/closing.go"
# shellcheck disable=SC2046
KEYS=$keys headless closing 0 env $(install_env "$TERM_DIR/home-closing" closing) "$dist/INSTALL.EXE"

for term_type in xterm-256color linux; do
  session="install-$term_type"
  # shellcheck disable=SC2046
  term_start "$session" env $(install_env "$TERM_DIR/home-$session" "$session") \
    sh -c 'cd "$0" && exec ./INSTALL.EXE' "$dist"
  term_begin_install "$session"
  wait_file "$TERM_DIR/$session.waiting"
  term_compare "$session" "$dumps/heading"
  touch "$TERM_DIR/$session.go"
  ended "$session" 0
  term_compare "$session" "$dumps/closing"
done
term_type=xterm-256color

# ---- Ctrl-C on the too-small screen ends the program with the terminal given back
cd "$profile_dir" || fail "no $profile_dir"
cp BRACK.PRO BRACK.PRO.before
term_start small sh -c 'cd "$0" && exec "$1"' "$profile_dir" "$bin_dir/setup"
term_resize small 60 20
term_wait_for small "Please enlarge it, or press Ctrl-C to quit."
term_keys small C-c
ended small 130
cmp -s BRACK.PRO BRACK.PRO.before || fail "Ctrl-C on the too-small screen changed BRACK.PRO"
echo "PASS"
