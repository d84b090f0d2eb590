# Ctrl-Z in a real terminal, from a shell with job control: the report menu, the settings
# editor and the installer's menu each stop as a job with the terminal given back, and fg
# brings each screen back as it was; SIGTSTP sent from outside does the same; the programs go
# on afterwards as if nothing had happened. $1 is the directory of the built programs.
set -u
. "$(dirname "$0")/lib.sh"
term_init
term_programs "${1:?usage: test_job_control.sh BIN_DIR}" brack2 report setup INSTALL.EXE

term_shell report
"$bin_dir/brack2" --sample "$TERM_DIR/report" >/dev/null || fail "the sample account was not written"
term_job report env BRACK_TODAY=1991-06-15 "$bin_dir/brack2"
term_check_stop report "Select desired Report number"
term_check_stop report "Select desired Report number" signal
term_keys report Q
term_wait_for report "Are you sure you want to Quit (Y/N)?"
term_keys report y
term_wait_for report "Thank you for using Brackenfolio"
term_wait_for report 'jobs$'

term_shell setup
term_job setup "$bin_dir/setup"
term_check_stop setup "Exit color : WHITE ON BLUE"
term_keys setup NPage
term_wait_for setup "Maximum Records 1000, 2000, 3000 or 4000"
term_keys setup Escape
term_wait_for setup 'jobs$'

term_shell inst
mkdir -p "$TERM_DIR/inst/dist" && cp "$bin_dir/INSTALL.EXE" "$TERM_DIR/inst/dist/" || fail "no copy"
term_keys inst "cd '$TERM_DIR/inst/dist'" Enter
term_job inst ./INSTALL.EXE
term_check_stop inst "Enter selection [1-2]?"
term_keys inst 2
term_wait_for inst 'jobs$'
echo "PASS"
