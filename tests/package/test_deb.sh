# The Debian package made by cpack -G DEB: its declared dependencies and contents, unpacked
# into a scratch root and run there; then, as root on a machine where the package is not
# installed yet, a real dpkg -i and dpkg -r. $1 build directory, $2 source directory.
. "$(dirname "$0")/lib.sh"

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(echo "$work"/cpack/brackenfolio_*.deb)
[ -f "$deb" ] || fail "no brackenfolio_*.deb made"

depends=$(dpkg-deb -f "$deb" Depends)
for package in jlha-utils ncurses-base libc6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "$package is not among the dependencies: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = brackenfolio ] || fail "the package is not named brackenfolio"

dpkg-deb -x "$deb" "$work/root"
[ "$(ls "$work/root")" = usr ] || fail "the package installs outside /usr: $(ls "$work/root")"
check_layout "$work/root/usr"
check_help_version "$work/root/usr/bin" $(expected_commands)
run_installed "$work/root/usr"

# A real installation and removal, one test run at a time on this machine.
if [ "$(id -u)" != 0 ]; then
  echo "dpkg -i left out: not root"
elif [ "$(dpkg-query -W -f='${Status}' brackenfolio 2>/dev/null)" = "install ok installed" ]; then
  echo "dpkg -i left out: brackenfolio is installed on this machine"
else
  exec 9>"/tmp/brackenfolio-dpkg-test.lock"
  flock -w 600 9 || fail "another run of this test holds the lock for 10 minutes"
  if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
    dpkg -r brackenfolio >/dev/null 2>&1
    grep -qi "lock" "$work/dpkg.log" && { echo "dpkg -i left out: the package manager is busy"; exit 0; }
    cat "$work/dpkg.log" >&2
    fail "dpkg -i failed"
  fi
  status=0
  commands=$(dpkg -L brackenfolio | sed -n 's|^/usr/bin/||p' | sort)
  [ "$commands" = "$(expected_commands | sort)" ] || { echo "installed commands: $commands"; status=1; }
  (run_installed /usr /usr/lib/brackenfolio) || status=1
  dpkg -r brackenfolio >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r failed"; }
  [ "$status" = 0 ] || fail "the package installed with dpkg -i does not work"
  for path in /usr/bin/brackenfolio /usr/bin/brackenfolio-setup /usr/bin/brackenfolio-sample \
              /usr/lib/brackenfolio /usr/share/man/man1/brackenfolio.1; do
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "dpkg -r left $path behind"
  done
fi
echo "PASS: test_deb"
