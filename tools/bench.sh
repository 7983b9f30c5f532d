#!/usr/bin/env bash
# Builds the library in Release and runs every benchmark of bench/ (each
# beside its plain Qt baseline, measured in the same run), then prints one
# table - benchmark, figure, baseline, ratio - and writes the same as JSON.
#   tools/bench.sh [--out FILE] [extra Google Benchmark options...]
# BRENNIX_JOBS sets the build jobs (default: all processors).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
out="$build/bench-results.json"
if [ "${1:-}" = "--out" ]; then
    out=$(realpath -m "${2:?--out needs a file}")
    shift 2
fi

"$top/tools/install-deps.sh" >&2
jobs=${BRENNIX_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRENNIX_BUILD_TESTS=OFF -DBRENNIX_BUILD_EXAMPLES=OFF -DBRENNIX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" >&2

raw="$build/bench-raw"
rm -rf "$raw"
mkdir -p "$raw"
shopt -s nullglob
benches=("$build"/bench/bench_*)
if [ ${#benches[@]} -eq 0 ]; then
    echo "no benchmarks in $build/bench" >&2
    exit 1
fi
for bench in "${benches[@]}"; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    name=$(basename "$bench")
    echo "== $name" >&2
    # Each runs in a folder of its own, so nothing lands in the tree.
    (cd "$raw" && "$bench" --benchmark_format=console --benchmark_out="$raw/$name.json" \
        --benchmark_out_format=json "$@" >&2)
done

python3 "$top/tools/benchreport.py" --json "$out" "$raw"/*.json
echo "written to $out" >&2
