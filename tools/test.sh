#!/usr/bin/env bash
# Installs what is missing, builds the library with its tests twice (a normal
# build and one with AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# every test in both, then builds and runs a small outside client against the
# installed library, and last fuzzes every parser of outside input with clang's
# libFuzzer for a bounded time each (BRENNIX_FUZZ_SECONDS, 30 by default).
# Exits non-zero on any failure, sanitizer report or fuzzing finding.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

"$top/tools/install-deps.sh"

jobs=${BRENNIX_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
# The tests that need a real window system start an X server of their own
# (Xvfb); here they must, rather than skip what needs it.
export BRENNIX_REQUIRE_XVFB=1

run_suite() {
    local dir=$1; shift
    cmake -S "$top" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

echo "== build and test"
run_suite "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== an outside client against the installed library"
BRENNIX_JOBS="$jobs" "$top/tools/check-consumer.sh" "$top/build"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp:print_suppressions=0"
run_suite "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DBRENNIX_SANITIZE=ON -DBRENNIX_BUILD_BENCH=OFF

echo "== fuzz the parsers of outside input (clang, libFuzzer)"
cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DBRENNIX_SANITIZE=ON -DBRENNIX_FUZZ=ON -DBRENNIX_BUILD_TESTS=OFF -DBRENNIX_BUILD_BENCH=OFF \
    -DBRENNIX_BUILD_EXAMPLES=OFF
cmake --build "$top/build-fuzz" -j "$jobs"
"$top/tools/fuzz.sh" "$top/build-fuzz" "${BRENNIX_FUZZ_SECONDS:-30}" "$jobs"
