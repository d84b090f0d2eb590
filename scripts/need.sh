# Sourced by the demo and test commands: need CHECK:PACKAGE ... makes sure each is there. CHECK
# is a command that proves it (or "dpkg" to ask for the package itself); what is missing is
# installed from Debian's packages when we are root or may use sudo, and named otherwise.
need() {
  local missing=() item check package
  for item in "$@"; do
    check=${item%%:*} package=${item#*:}
    if [ "$check" = dpkg ]; then
      [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] && continue
    else
      command -v "$check" >/dev/null && continue
    fi
    missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  if [ "$(id -u)" != 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "These Debian packages are needed: ${missing[*]}" >&2
      echo "Install them with: sudo apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing ${missing[*]} ..."
  apt_get "${sudo[@]}" update -qq || return 1
  apt_get "${sudo[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt_get [sudo] ARGS...: runs apt-get. While another process holds the package manager's lock
# (another installation on a shared machine), waits for it, saying so once, for at most
# NEED_LOCK_WAIT seconds (default 600), trying again every NEED_LOCK_POLL seconds (default 5).
apt_get() {
  local runner=()
  [ "${1:-}" = sudo ] && { runner=(sudo); shift; }
  local limit=${NEED_LOCK_WAIT:-600} poll=${NEED_LOCK_POLL:-5}
  local deadline=$((SECONDS + limit)) errors waiting=
  errors=$(mktemp) || return 1
  while :; do
    if "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return 0
    fi
    if ! grep -qE "Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock" \
      "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    if ((SECONDS >= deadline)); then
      cat "$errors" >&2
      echo "The package manager's lock is still held after ${limit} s; try again when the" \
        "other installation has ended." >&2
      rm -f "$errors"
      return 1
    fi
    if [ -z "$waiting" ]; then
      echo "Waiting for the package manager: another process holds its lock" \
        "($(grep -m1 -oE 'held by process [0-9]+( \([^)]*\))?' "$errors" || echo "lock busy"));" \
        "giving up after ${limit} s ..." >&2
      waiting=1
    fi
    sleep "$poll"
  done
}

# What building needs (the tests' libraries too: GoogleTest, libpng for the screenshots they
# read, nlohmann's JSON library for the JSON they read).
build_needs=(cmake:cmake ninja:ninja-build g++:g++ pkg-config:pkg-config dpkg:libncurses-dev
             dpkg:libgtest-dev dpkg:libgmock-dev dpkg:libpng-dev dpkg:nlohmann-json3-dev)
