#!/bin/sh
# The sanitizer leg of ./test: builds every program and test again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize, runs the
# tests there, then runs each fuzz harness for a short, fixed number of
# inputs. Any sanitizer report fails the leg. Leaks are reported too, except
# those inside the system libraries listed in scripts/lsan.supp.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-sanitize"
generator=""
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
if [ ! -f "$build/CMakeCache.txt" ]; then
    # shellcheck disable=SC2086
    cmake -S "$top" -B "$build" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUILKIT_SANITIZE=ON -DQUILKIT_FUZZ=ON >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
cmake --install "$build" >/dev/null
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900)
FUZZ_INPUTS=${FUZZ_INPUTS:-3000} "$top/fuzz/run"
