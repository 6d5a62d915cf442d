#!/bin/sh
# Installs the Debian packages the build and the tests need, only those missing.
# Usage: tools/deps.sh [extra-package ...]
set -eu
PACKAGES="cmake ninja-build g++ ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libimgui-dev libstb-dev libepoxy-dev xvfb xauth libgl1-mesa-dri zlib1g-dev $*"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
