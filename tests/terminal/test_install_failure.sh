# A failing installation in a real terminal: the archiver (a stand-in on PATH) ends with an
# error; its message stays under the heading, one line says what failed, the success screen
# never shows, a key brings the menu back, and Quit gives the terminal back. $1 is the
# directory of the built programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_install_failure.sh BIN_DIR}" INSTALL.EXE

dist="$TERM_DIR/dist"
home="$TERM_DIR/home"
stand_in="$TERM_DIR/bin"
mkdir -p "$dist" "$home" "$stand_in"
cp "$bin_dir/INSTALL.EXE" "$dist/INSTALL.EXE"
printf 'Read me.\r\n' >"$dist/README"
printf 'not an archive' >"$dist/BRACK2.PAK"
# BRACK1.PAK: one stored member, level-0 header (method -lh0-, sizes, name, CRC-16).
printf '\x1b\xf6-lh0-\x05\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x20\x00\x05BRACK\xd2\x34hello\x00' \
  >"$dist/BRACK1.PAK"
printf '#!/bin/sh\necho "LHa: Fatal error: the archive is damaged" >&2\nexit 1\n' >"$stand_in/lha"
chmod +x "$stand_in/lha"

term_start inst env PATH="$stand_in:$PATH" BRACK_DRIVES="C=$home;D=$dist" \
  sh -c 'cd "$0" && exec ./INSTALL.EXE' "$dist"
term_begin_install inst
term_wait_for inst "BRACK1.PAK could not be unpacked. Press any key to return to the menu"
screen=$(term_screen inst)
echo "$screen" | sed -n 1p | grep -qF "Installing Brackenfolio" || fail "no heading: $screen"
echo "$screen" | sed -n 3p | grep -qF "1 file(s) copied" || fail "COPY's line is gone: $screen"
echo "$screen" | sed -n 4p | grep -qF "LHa: Fatal error: the archive is damaged" ||
  fail "the archiver's message is gone: $screen"
echo "$screen" | grep -qF "successfully installed" && fail "success shown after a failure"
term_keys inst Space
term_wait_for inst "Enter selection [1-2]?"
term_keys inst 2
status=$(term_wait_ended inst 10)
[ "$status" = 0 ] || fail "exit status $status"
term_wait_for inst "Thank you for using Brackenfolio"
term_screen inst | grep -qF "successfully installed" && fail "success shown after Quit"
[ -f "$home/BRACK/README" ] || fail "README not copied"
[ ! -e "$home/BRACK/BRACK" ] || fail "a member of the failed archive reached the target"
ls -a "$home/BRACK" | grep -q '^~INSTALL' && fail "the work directory was left behind"
echo "PASS: test_install_failure"
