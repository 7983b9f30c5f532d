#!/usr/bin/env bash
# Installs what is missing, builds the demo client and starts it. Extra
# arguments go to the client (for example --screenshot demo.png).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

"$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build" -j "$(nproc)" --target democlient
exec "$top/build/bin/democlient" "$@"
