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
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# What building needs.
build_needs=(cmake:cmake ninja:ninja-build g++:g++ pkg-config:pkg-config dpkg:libncurses-dev
             dpkg:libgtest-dev dpkg:libgmock-dev)
