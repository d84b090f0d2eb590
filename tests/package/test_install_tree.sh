# cmake --install into a scratch prefix: the layout and names, --help and --version of every
# installed command and program, a headless session on the sample, and the DOS-style
# installer started from the installed distribution. $1 build directory, $2 source directory.
. "$(dirname "$0")/lib.sh"

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check_layout "$prefix"
check_help_version "$prefix/bin" $(expected_commands)
check_help_version "$prefix/lib/brackenfolio" brack2 report setup
check_help_version "$prefix/lib/brackenfolio/dist" INSTALL.EXE
check_error_names "$prefix"
run_installed "$prefix"

# The installer, started in its distribution directory, installs into C:\BRACK (~/BRACK).
home="$work/installer-home"
mkdir -p "$home"
before=$(tree_state "$prefix")
(cd "$prefix/lib/brackenfolio/dist" &&
  HOME="$home" PATH=/usr/bin:/bin ./INSTALL.EXE --headless --keys '1{Enter}{Enter}y ' \
    --dump-screen "$work/installer.txt") || fail "the installer ended with exit status $?"
grep -q "successfully installed" "$work/installer.txt" || fail "installer: $(cat "$work/installer.txt")"
for name in BRACK2.EXE REPORT.EXE SETUP.EXE BRACK.PRO CHECKING.DTA; do
  [ -s "$home/BRACK/$name" ] || fail "the installer left out $name"
done
[ "$(tree_state "$prefix")" = "$before" ] || fail "the installer wrote into the installed tree"
echo "PASS: test_install_tree"
