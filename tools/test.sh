#!/bin/sh
# Installs what is missing, builds everything and runs every test: the full suite
# on an optimised build, then every suite but the launcher's again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
tools/deps.sh
JOBS=$(nproc)
# The OpenGL tests need a display; they skip without one. Under the virtual
# display the host's message boxes and pickers stay headless (nobody answers).
XVFB=""
command -v xvfb-run >/dev/null 2>&1 && XVFB="xvfb-run -a"
export VIDIDUDURAV_HEADLESS=1

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS"
$XVFB ctest --test-dir build -j "$JOBS" --output-on-failure

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXAL_SANITIZE=ON -DVEXAL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  $XVFB ctest --test-dir build-asan -j "$JOBS" --output-on-failure -L '^(runtime|interp|hw|host|platform|game|mods)$'
echo "all tests passed"
