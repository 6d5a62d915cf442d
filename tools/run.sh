#!/bin/sh
# Installs what is missing, builds the program in build-run/ and runs it from the
# caller's folder, so relative paths among the arguments (the ROM, a script)
# mean what they mean there; arguments go to the program.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/tools/deps.sh"
cmake -S "$ROOT" -B "$ROOT/build-run" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEXAL_SANITIZE=OFF -DVEXAL_BUILD_TESTS=OFF -DVEXAL_BUILD_BENCH=OFF >/dev/null
cmake --build "$ROOT/build-run" --target vexal
exec "$ROOT/build-run/vexal" "$@"
