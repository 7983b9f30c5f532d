#!/usr/bin/env bash
# Runs every libFuzzer target of a build (fuzz/fuzz_*, built by clang with
# BRENNIX_FUZZ and BRENNIX_SANITIZE) for a bounded time each, several at
# once, each from a copy of its seed inputs in fuzz/corpus/<name>/. Exits
# non-zero when any target reports a finding (a sanitizer report, a crash, a
# broken invariant, a time-out or running out of memory); the input that
# caused it is kept in <build>/fuzz-findings/ and the target's log is shown.
#
#   tools/fuzz.sh BUILD_DIR [SECONDS_EACH [JOBS]]
#
# Replay a finding: <build>/fuzz/fuzz_<name> <build>/fuzz-findings/<file>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [SECONDS_EACH [JOBS]]" >&2; exit 2; }
build=$(cd "$1" && pwd)
seconds=${2:-30}
jobs=${3:-${BRENNIX_JOBS:-$(nproc)}}

shopt -s nullglob
targets=()
for target in "$build"/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz" >&2; exit 1; }

work="$build/fuzz-run"
findings="$build/fuzz-findings"
rm -rf "$work" "$findings"
mkdir -p "$work/tmp" "$findings"

export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
export TMPDIR="$work/tmp"

run_one() {
    local target=$1 name corpus seeds
    name=$(basename "$target")
    corpus="$work/corpus-$name"
    seeds="$top/fuzz/corpus/${name#fuzz_}"
    mkdir -p "$corpus"
    [ -d "$seeds" ] && cp "$seeds"/* "$corpus"/ 2>/dev/null || true
    if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -artifact_prefix="$findings/$name-" -print_final_stats=1 "$corpus" > "$work/$name.log" 2>&1; then
        echo "$name: clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$') runs)"
    else
        echo "$name: FINDING"
        tail -n 60 "$work/$name.log"
        return 1
    fi
}
export -f run_one
export work findings top seconds

echo "== fuzzing ${#targets[@]} targets, ${seconds} s each, $jobs at a time"
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} || status=1
rm -rf "$work/tmp"
exit $status
