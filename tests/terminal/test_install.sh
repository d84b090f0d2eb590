# A full installation in a real terminal from the built distribution: INSTALL.EXE started
# from its directory, the default target C:\BRACK created, the files copied and unpacked, the
# closing screen, and the terminal given back. Then a subdirectory typed with a letter of code
# page 437 ("Ä") is shown as typed and made under its UTF-8 name. $1 is the directory of the
# built programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_install.sh BIN_DIR}"
build_dir=$(dirname "$bin_dir")
command -v lha >/dev/null 2>&1 || fail "the lha archiver is not installed (Debian: jlha-utils)"

# The distribution, built when it is missing or older than the installer.
if [ ! -f "$build_dir/dist/INSTALL.EXE" ] || [ "$bin_dir/INSTALL.EXE" -nt "$build_dir/dist/INSTALL.EXE" ]; then
  cmake --build "$build_dir" --target dist >"$TERM_DIR/dist.log" 2>&1 ||
    { cat "$TERM_DIR/dist.log" >&2; fail "the dist target failed"; }
fi

dist="$TERM_DIR/dist"
home="$TERM_DIR/home"
mkdir -p "$home"
cp -p -R "$build_dir/dist" "$dist"

term_start inst env BRACK_DRIVES="C=$home;D=$dist" sh -c 'cd "$0" && exec ./INSTALL.EXE' "$dist"
term_wait_for inst "Enter selection [1-2]?"
term_screen inst | grep -qF "BRACKENFOLIO INSTALLATION" || fail "no title"
term_keys inst C-c  # the break keys do nothing
term_keys inst 1
term_wait_for inst "Install to which drive?"
term_keys inst Enter
term_wait_for inst "Enter the complete name of the destination subdirectory:"
term_screen inst | grep -qF 'C:\BRACK\' || fail "no default subdirectory"
term_keys inst Enter
term_wait_for inst "Would you like to have it created [Y or N]?"
term_keys inst y
term_wait_for inst "Install From: D: "
term_wait_for inst "Install To : C:\BRACK\ "
term_keys inst Space
status=$(term_wait_ended inst 30)
[ "$status" = 0 ] || fail "exit status $status"
# The terminal is given back, and the closing screen's text stays on the normal screen.
for mode in icanon echo isig icrnl ixon opost onlcr; do
  grep -qE "(^|[ ;])$mode([ ;]|\$)" "$TERM_DIR/inst/stty" || fail "terminal mode $mode not restored"
done
term_wait_for inst "WRAPPER DONE"
term_wait_for inst "Brackenfolio has been successfully installed. To begin type:"
term_wait_for inst 'CD \BRACK [Enter] BRACK [Enter]'
term_wait_for inst "Thank you for using Brackenfolio by Marrowfield"

target="$home/BRACK"
cmp -s "$dist/README" "$target/README" || fail "README not copied"
for name in BRACK2.EXE BRACK INFO.EXE REPORT.EXE SETUP.EXE; do
  [ -s "$target/$name" ] || fail "$name not unpacked into $target"
done
cmp -s "$build_dir/dist-work/stage/2/REPORT.EXE" "$target/REPORT.EXE" || fail "REPORT.EXE differs"

term_start named env BRACK_DRIVES="C=$home;D=$dist" sh -c 'cd "$0" && exec ./INSTALL.EXE' "$dist"
term_wait_for named "Enter selection [1-2]?"
term_keys named 1
term_wait_for named "Install to which drive?"
term_keys named Enter
term_wait_for named "Enter the complete name of the destination subdirectory:"
term_keys named BSpace BSpace BSpace BSpace BSpace BSpace "BRÄCK" Enter
term_wait_for named "Would you like to have it created [Y or N]?"
term_keys named y
term_wait_for named "Install To : C:\BRÄCK\ "
term_keys named Space
status=$(term_wait_ended named 30)
[ "$status" = 0 ] || fail "named: exit status $status"
term_wait_for named 'CD \BRÄCK [Enter] BRACK [Enter]'
[ -s "$home/BRÄCK/REPORT.EXE" ] || fail "nothing unpacked into $home/BRÄCK: $(ls "$home")"
[ "$(ls "$home" | LC_ALL=C sort | tr '\n' ' ')" = "BRACK BRÄCK " ] || fail "made: $(ls "$home")"
echo "PASS: test_install"
