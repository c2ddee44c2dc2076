#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DSTARWEAVE_SANITIZE=ON >/dev/null
cmake --build "$root/build/test" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
# The optimised build the play command uses must build too (it warns differently).
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DSTARWEAVE_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target dist -j "$(nproc)"
ctest --test-dir "$root/build/test" --output-on-failure -j "$(nproc)"
