#!/bin/sh
# Installs what is missing, then configures, builds and installs the three
# programs with their installation data into the run directory build/run.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
generator=""
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
if [ ! -f "$top/build/CMakeCache.txt" ]; then
    # shellcheck disable=SC2086
    cmake -S "$top" -B "$top/build" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$top/build" --parallel "$(nproc)"
cmake --install "$top/build" >/dev/null
