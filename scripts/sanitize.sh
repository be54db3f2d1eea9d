#!/bin/sh
# The sanitizer leg of ./test: builds every program and test again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize, runs the
# tests there, then runs each fuzz harness for a short, fixed number of
# inputs. Any sanitizer report fails the leg. Leaks are reported too, except
# those inside the system libraries listed in scripts/lsan.supp.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-sanitize"
"$top/scripts/deps.sh"

# A compiler under AddressSanitizer takes up to about 1.5 GB for the larger
# units; as many at once as the free memory holds, never more than the cores.
cores=$(nproc)
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
jobs=$((available_kb / (1536 * 1024)))
[ "$jobs" -gt "$cores" ] && jobs=$cores
[ "$jobs" -lt 1 ] && jobs=1
echo "sanitizer leg: building and testing with $jobs jobs"

# The generator only for a new folder; the options every time, so that an
# older folder gets them too.
generator=""
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    generator="-G Ninja"
fi
# shellcheck disable=SC2086
cmake -S "$top" -B "$build" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILKIT_SANITIZE=ON -DQUILKIT_FUZZ=ON >/dev/null
cmake --build "$build" --parallel "$jobs"
# A fresh run directory: files that an older build installed would show as
# extra modules or templates in the tests.
rm -rf "$build/run"
cmake --install "$build" >/dev/null

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
# The fuzz runs come also after a failed test, so that one run shows both.
tests=0
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 900) || tests=1
fuzzed=0
FUZZ_INPUTS=${FUZZ_INPUTS:-10000} "$top/fuzz/run" || fuzzed=1
[ "$tests" -ne 0 ] && echo "sanitizer leg: some tests failed in $build"
[ "$fuzzed" -ne 0 ] && echo "sanitizer leg: a fuzz harness found a fault"
[ "$tests" -eq 0 ] && [ "$fuzzed" -eq 0 ]
