#!/usr/bin/env bash
# Builds the small outside client in examples/consumer as a client author
# would and runs it offscreen: against the library installed from <build>
# into a temporary prefix (CMake package and pkg-config file), and with the
# library's sources added to its own build (add_subdirectory).
#   tools/check-consumer.sh <build folder of the library>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check-consumer.sh <build folder>}" && pwd)
jobs=${BRENNIX_JOBS:-$(nproc)}

scratch=$(mktemp -d /tmp/brennix-consumer-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"

# Runs a client in its own folder, as an installation starts it, with a home
# of its own so nothing reaches the user's.
run_client() {
    local program=$1; shift
    (cd "$(dirname "$program")" &&
        env QT_QPA_PLATFORM=offscreen HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
            XDG_RUNTIME_DIR="$scratch/runtime" "$@" "$program")
}

echo "-- install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "-- find_package(Brennix)"
cmake -S "$top/examples/consumer" -B "$scratch/package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/package" -j "$jobs" >/dev/null
run_client "$scratch/package/consumer"

echo "-- pkg-config brennix"
mkdir -p "$scratch/pkgconfig"
flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs brennix)
# shellcheck disable=SC2086
"${CXX:-g++}" -std=c++17 -fPIC "$top/examples/consumer/main.cpp" -o "$scratch/pkgconfig/consumer" $flags
cp -r "$prefix/share/brennix/." "$scratch/pkgconfig/"
run_client "$scratch/pkgconfig/consumer" LD_LIBRARY_PATH="$prefix/lib"

echo "-- add_subdirectory"
cmake -S "$top/examples/consumer" -B "$scratch/subdirectory" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRENNIX_SOURCE_DIR="$top" >/dev/null
cmake --build "$scratch/subdirectory" -j "$jobs" >/dev/null
run_client "$scratch/subdirectory/consumer"
