# The terminal backend in a real terminal: keys as tmux sends them decoded into BIOS keys,
# glyphs and colours drawn, the too-small message, and the terminal given back on every way
# out. $1 is the directory of the built programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_key_probe.sh BIN_DIR}" key_probe
probe="$bin_dir/key_probe"

# expect SESSION N CH/SCAN KEY...: sends the keys; the probe's N-th key is CH/SCAN.
expect() {
  local session=$1 n=$2 code=$3
  shift 3
  term_keys "$session" "$@"
  term_wait_for "$session" "#$n $code "
}

term_start keys "$probe"
term_wait_for keys "key probe £░█╔═╗"
term_screen_colours keys | grep -qF $'\e[44m' || fail "the probe's title is not on blue"

expect keys 1 0/72 Up
expect keys 2 0/80 Down
expect keys 3 0/75 Left
expect keys 4 0/77 Right
expect keys 5 0/71 Home
expect keys 6 0/79 End
expect keys 7 0/73 PPage
expect keys 8 0/81 NPage
expect keys 9 0/82 IC
expect keys 10 0/83 DC
expect keys 11 0/59 F1
expect keys 12 0/68 F10
expect keys 13 0/15 BTab
expect keys 14 0/119 C-Home
expect keys 15 0/117 C-End
expect keys 16 27/1 Escape
expect keys 17 0/31 M-s
expect keys 18 0/50 M-m
expect keys 19 156/0 "£"
expect keys 20 13/28 Enter
expect keys 21 10/0 C-j
expect keys 22 8/14 BSpace
expect keys 23 9/15 Tab
expect keys 24 19/0 C-s
expect keys 25 17/0 C-q
expect keys 26 3/0 C-c
# Ctrl-Z is no key: it stops the program as a job; started without a shell's job control, as
# here, the program has nothing to stop to and goes on.
term_keys keys C-z
expect keys 27 1/0 C-a
# Byte forms of other terminals: Linux console F1, rxvt Ctrl-End, a meta byte for Alt-x.
term_bytes keys 1b 5b 5b 41
term_wait_for keys "#28 0/59 "
term_bytes keys 1b 5b 38 5e
term_wait_for keys "#29 0/117 "
term_bytes keys f8
term_wait_for keys "#30 0/45 "
# Two Escapes in one burst are two Esc keys; an unknown sequence leaves nothing behind.
term_bytes keys 1b 1b
term_wait_for keys "#32 27/1 "
term_bytes keys 1b 5b 39 39 7e 61
term_wait_for keys "#33 97/0 "

# Too small: the message until the terminal is large enough; keys typed meanwhile are dropped.
term_resize keys 60 20
term_wait_for keys "Brackenfolio needs a terminal of at least 80 x 25 characters; this one is 60 x 20. Please enlarge it, or press Ctrl-C to quit."
term_keys keys x
sleep 0.2
term_resize keys 80 25
term_wait_for keys "#33 97/0 "
expect keys 34 121/0 y

term_keys keys q
status=$(term_wait_ended keys)
[ "$status" = 0 ] || fail "the probe ended with status $status after q"
term_check_restored keys "key probe"

# A child shell gets the terminal in its normal modes; the screen comes back after it.
cat >"$TERM_DIR/child.sh" <<'EOF'
#!/bin/sh
stty -a >"$TERM_DIR/child_stty"
echo "CHILD SHELL"
read line
echo "$line" >"$TERM_DIR/child_line"
EOF
chmod +x "$TERM_DIR/child.sh"
term_start shell env SHELL="$TERM_DIR/child.sh" TERM_DIR="$TERM_DIR" "$probe"
term_wait_for shell "key probe"
expect shell 1 0/72 Up
term_keys shell "!"
term_wait_for shell "CHILD SHELL"
for mode in icanon echo isig icrnl; do
  grep -qE "(^|[ ;])$mode([ ;]|\$)" "$TERM_DIR/child_stty" || fail "the child shell got $mode off"
done
term_keys shell "typed text" Enter
term_wait_for shell "#2 33/0 "
[ "$(cat "$TERM_DIR/child_line")" = "typed text" ] || fail "the child shell read the wrong line"
term_wait_for shell "key probe £░█╔═╗"
expect shell 3 0/80 Down
term_keys shell q
term_wait_ended shell >/dev/null
term_check_restored shell "key probe"

# Ended from outside or by a crash: the terminal is restored and the signal ends the process.
for signal in TERM HUP INT QUIT USR1 ALRM SEGV; do
  session="kill-$signal"
  term_start "$session" "$probe"
  term_wait_for "$session" "key probe"
  term_keys "$session" Up
  term_wait_for "$session" "#1 0/72 "
  kill -s "$signal" "$(term_pid "$session")"
  status=$(term_wait_ended "$session")
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || fail "after SIG$signal the status is $status, not $expected"
  term_check_restored "$session" "key probe"
done

# A file-size limit is a failed write (the disk-full error), not an end: SIGXFSZ is ignored.
term_start xfsz "$probe"
term_wait_for xfsz "key probe"
kill -s XFSZ "$(term_pid xfsz)"
term_keys xfsz Up
term_wait_for xfsz "#1 0/72 "
term_keys xfsz q
status=$(term_wait_ended xfsz)
[ "$status" = 0 ] || fail "after SIGXFSZ the status is $status, not 0"

echo "test_key_probe: all passed"
