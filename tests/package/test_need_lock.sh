# The test command on a shared machine: while another process holds the package manager's
# lock, need waits for it with a message, up to its time limit, and then fails saying why.
# apt-get, dpkg-query and id are stand-ins here, so that nothing is installed.
# $1 build directory, $2 source directory.
. "$(dirname "$0")/lib.sh"

stubs="$work/stubs"
mkdir -p "$stubs"
# apt-get finds the lock held for the first $LOCKED_TIMES calls.
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
n=$(($(cat "$CALLS" 2>/dev/null || echo 0) + 1))
echo "$n" >"$CALLS"
echo "apt-get $*" >>"$CALLS.log"
if [ "$n" -le "$LOCKED_TIMES" ]; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  exit 100
fi
STUB
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"  # every package is missing
printf '#!/bin/sh\necho 0\n' >"$stubs/id"          # as root
chmod +x "$stubs"/*

run_need() {
  PATH="$stubs:$PATH" CALLS="$work/calls" LOCKED_TIMES=$1 NEED_LOCK_WAIT=$2 NEED_LOCK_POLL=0.1 \
    bash -c '. "$0/scripts/need.sh" && need dpkg:some-package' "$source_dir" >"$work/out" 2>&1
}

# Held for two calls: need waits, says so once, and installs.
rm -f "$work/calls" "$work/calls.log"
run_need 2 30 || fail "need gave up while the lock was released: $(cat "$work/out")"
[ "$(grep -c "Waiting for the package manager" "$work/out")" = 1 ] ||
  fail "no single waiting message: $(cat "$work/out")"
grep -q "install .*some-package" "$work/calls.log" || fail "nothing installed: $(cat "$work/calls.log")"

# Held for ever: need gives up after its time limit, naming the lock.
rm -f "$work/calls" "$work/calls.log"
start=$(date +%s)
! run_need 1000 1 || fail "need succeeded although the lock stayed held"
[ $(($(date +%s) - start)) -lt 20 ] || fail "need waited past its time limit"
grep -q "lock" "$work/out" || fail "the failure does not name the lock: $(cat "$work/out")"
grep -q "1 s" "$work/out" || fail "the failure does not name the time limit: $(cat "$work/out")"

# Another failure is not waited for.
printf '#!/bin/sh\necho "E: Unable to locate package some-package" >&2\nexit 100\n' >"$stubs/apt-get"
start=$(date +%s)
! run_need 0 30 || fail "need succeeded although apt-get failed"
[ $(($(date +%s) - start)) -lt 10 ] || fail "need waited on a failure that is not the lock"
grep -q "Unable to locate package" "$work/out" || fail "apt-get's message was not shown"
echo "PASS: test_need_lock"
