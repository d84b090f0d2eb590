# --help and --version of every program in the build tree; report without a hand-over still
# ends silently. $1 build directory, $2 source directory.
. "$(dirname "$0")/lib.sh"

programs=(brack2 report setup INSTALL.EXE)
[ "${BRACK_HAS_GRAPH:-0}" = 1 ] && programs+=(brackgraph)
check_help_version "$build_dir/bin" "${programs[@]}"
# The help is asked for wherever it stands among the arguments, headless or not.
out=$("$build_dir/bin/setup" --headless --keys '{Esc}' --help) || fail "setup --headless --help: $?"
[[ $out == usage:* ]] || fail "setup --headless --help printed: $out"
out=$("$build_dir/bin/report" </dev/null 2>&1) || fail "report alone: exit status $?"
[ -z "$out" ] || fail "report without a hand-over printed: $out"
out=$("$build_dir/bin/report" "$work/no-such-handover" </dev/null 2>&1) || fail "report: $?"
[ -z "$out" ] || fail "report with a missing hand-over printed: $out"
# Help that cannot be written is not reported as success.
if [ -w /dev/full ]; then
  ! "$build_dir/bin/brack2" --help >/dev/full 2>/dev/null || fail "--help into a full device: exit 0"
fi
echo "PASS: test_help"
