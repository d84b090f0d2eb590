# The installer ended by a signal from outside (SIGTERM, SIGHUP, SIGINT) in a real terminal
# while the archiver (a stand-in on PATH that has written part of a member and waits on a
# sleeper of its own) runs: the installer dies of the signal, the archiver and its sleeper are
# gone, the target holds no work directory, and the terminal is given back. $1 is the
# directory of the built programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_install_signal.sh BIN_DIR}" INSTALL.EXE

dist="$TERM_DIR/dist"
stand_in="$TERM_DIR/bin"
mkdir -p "$dist" "$stand_in"
cp "$bin_dir/INSTALL.EXE" "$dist/INSTALL.EXE"
printf 'Read me.\r\n' >"$dist/README"
# BRACK1.PAK: one stored member, level-0 header (method -lh0-, sizes, name, CRC-16).
printf '\x1b\xf6-lh0-\x05\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x20\x00\x05BRACK\xd2\x34hello\x00' \
  >"$dist/BRACK1.PAK"
cat >"$stand_in/lha" <<'EOF_LHA'
#!/bin/sh
echo "Extracting BRACK"
echo partial >BRACK
sleep 60 &
echo $$ $! >"$LHA_PIDS.tmp"
mv "$LHA_PIDS.tmp" "$LHA_PIDS"
wait
EOF_LHA
chmod +x "$stand_in/lha"

gone() {
  local i
  for i in $(seq 60); do
    # A zombie waiting for a reaper that never comes counts as gone.
    ps -o stat= -p "$1" 2>/dev/null | grep -qv Z || return 0
    sleep 0.05
  done
  fail "$2 (pid $1) is still there: $(ps -o pid,stat,args -p "$1" | tail -1)"
}

for signal in TERM HUP INT; do
  session="inst-$signal"
  home="$TERM_DIR/home-$signal"
  pids="$TERM_DIR/$session.pids"
  mkdir -p "$home"
  term_start "$session" env PATH="$stand_in:$PATH" BRACK_DRIVES="C=$home;D=$dist" \
    LHA_PIDS="$pids" sh -c 'cd "$0" && exec ./INSTALL.EXE' "$dist"
  term_begin_install "$session"
  term_wait_file "$pids" || fail "$session: the archiver never ran"
  term_wait_for "$session" "Extracting BRACK"
  ls -a "$home/BRACK" | grep -q '^~INSTALL\.' || fail "$session: no work directory while unpacking"
  kill -s "$signal" "$(term_pid "$session")"
  status=$(term_wait_ended "$session" 10)
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || fail "$session: exit status $status, not $expected"
  read -r archiver sleeper <"$pids"
  gone "$archiver" "$session: the archiver"
  gone "$sleeper" "$session: what the archiver started"
  left=$(ls -A "$home/BRACK")
  [ "$left" = README ] || fail "$session: the target holds more than README: $left"
  term_check_restored "$session" "Installing Brackenfolio"
done
echo "PASS: test_install_signal"
