#!/bin/sh
# Installs the Debian packages the build and the tests need, only those missing.
# Quiet: one line names what it installs; apt's output is shown only when it fails.
# Usage: tools/deps.sh [extra-package ...]
set -eu
PACKAGES="cmake ninja-build g++ ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libimgui-dev libstb-dev libepoxy-dev zlib1g-dev xvfb xauth libgl1-mesa-dri $*"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "tools/deps.sh: installing$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "tools/deps.sh: installing$missing failed" >&2
  exit 1
fi
