# The manual pages pass mandoc's lint without a warning, and every command has its page.
# $1 build directory, $2 source directory.
. "$(dirname "$0")/lib.sh"

command -v mandoc >/dev/null || fail "mandoc is not installed (Debian: mandoc)"
pages=("$source_dir"/man/*.[15])
[ -e "${pages[0]}" ] || fail "no manual pages in $source_dir/man"
for page in "${pages[@]}"; do
  mandoc -T lint -W warning "$page" >"$work/lint" 2>&1
  [ ! -s "$work/lint" ] || fail "$(cat "$work/lint")"
  # Each page's name matches its file.
  name=$(basename "$page")
  head -n 1 "$page" | tr -d '\\' | grep -qi "^\.TH ${name%.*} ${name##*.} " ||
    fail "$name: its .TH line names another page"
done
for name in $(expected_commands); do
  [ -f "$source_dir/man/$name.1" ] || fail "no manual page for $name"
done
echo "PASS: test_manual_pages"
