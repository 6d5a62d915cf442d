#!/bin/sh
# Installs what is missing, builds the program and runs it; arguments go to the program.
set -eu
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXAL_BUILD_TESTS=OFF -DVEXAL_BUILD_BENCH=OFF >/dev/null
cmake --build build --target vexal
exec build/vexal "$@"
