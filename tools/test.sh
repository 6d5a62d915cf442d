#!/bin/sh
# Installs what is missing, builds everything and runs every test: the full suite
# on an optimised build (build-test/), then every suite but the launcher's again
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/). Each build
# folder is this script's own and every option is set, so a build left by
# tools/run.sh or by hand never changes what runs. A suite without tests fails.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
tools/deps.sh
JOBS=${JOBS:-$(nproc)}
# The OpenGL tests need a display; they skip without one. Under the virtual
# display the host's message boxes and pickers stay headless (nobody answers).
XVFB=""
command -v xvfb-run >/dev/null 2>&1 && XVFB="xvfb-run -a"
export VIDIDUDURAV_HEADLESS=1

# The suites: one per folder of tests/ holding test sources.
SUITES=""
for d in tests/*/; do
  name=$(basename "$d")
  ls "$d"*.cpp >/dev/null 2>&1 && [ "$name" != support ] && SUITES="$SUITES $name"
done

# Fails unless every named suite has tests in the build folder.
check_suites() {
  for s in $2; do
    n=$(ctest --test-dir "$1" -N -L "^$s\$" | sed -n 's/^Total Tests: //p')
    if [ "${n:-0}" -eq 0 ]; then
      echo "tools/test.sh: suite '$s' has no tests in $1" >&2
      exit 1
    fi
  done
}

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXAL_SANITIZE=OFF \
  -DVEXAL_BUILD_TESTS=ON -DVEXAL_BUILD_BENCH=ON >/dev/null
cmake --build build-test -j "$JOBS"
check_suites build-test "$SUITES"
$XVFB ctest --test-dir build-test -j "$JOBS" --output-on-failure --no-tests=error

ASAN_SUITES=$(echo "$SUITES" | tr ' ' '\n' | grep -v '^launcher$' | tr '\n' ' ')
LABELS=$(echo $ASAN_SUITES | tr ' ' '|')
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXAL_SANITIZE=ON \
  -DVEXAL_BUILD_TESTS=ON -DVEXAL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$JOBS"
check_suites build-asan "$ASAN_SUITES"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  $XVFB ctest --test-dir build-asan -j "$JOBS" --output-on-failure --no-tests=error -L "^($LABELS)\$"
echo "all tests passed"
