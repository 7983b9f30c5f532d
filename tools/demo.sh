#!/usr/bin/env bash
# Installs what is missing, builds the demo client and starts it. Extra
# arguments go to the client (for example --screenshot demo.png).
#
# --rtsp-test-server also starts the loopback RTSP test server (basic
# authentication, a password made up for this run) and gives the demo site's
# first camera, "Gate north", its address and credentials, so that the live
# camera page plays a real RTSP stream. The server stops with the client.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

rtsp=0
client_args=()
for argument in "$@"; do
    if [ "$argument" = --rtsp-test-server ]; then
        rtsp=1
    else
        client_args+=("$argument")
    fi
done

"$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "$rtsp" -eq 0 ]; then
    cmake --build "$top/build" -j "$(nproc)" --target democlient
    exec "$top/build/bin/democlient" "${client_args[@]}"
fi

cmake --build "$top/build" -j "$(nproc)" --target democlient brennix_rtsptestserver
work=$(mktemp -d)
server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
printf '%s\n' "$password" | "$top/build/tools/brennix_rtsptestserver" --user demo --size 1280x720 >"$work/server.out" &
server_pid=$!
until grep -q '^port ' "$work/server.out"; do
    kill -0 "$server_pid" 2>/dev/null || { echo "the RTSP test server did not start" >&2; exit 1; }
    sleep 0.1
done
port=$(sed -n 's/^port //p' "$work/server.out")
# The site copy holds the password: it lives in the private folder of this run.
sed -e "s|\"url\": \"sim://Gate%20north?ids=1&fps=25&size=1280x720\"|\"accessKey\": \"demo:$password\",\n                    \"url\": \"rtsp://127.0.0.1:$port/live?ids=1\"|" \
    "$top/examples/democlient/demo-site.json" >"$work/demo-site.json"
grep -q '"url": "rtsp://' "$work/demo-site.json" || { echo "the demo site has no camera Gate north" >&2; exit 1; }
echo "Gate north plays rtsp://127.0.0.1:$port/live from the loopback RTSP test server"
ZYC_SITE_FILE="$work/demo-site.json" "$top/build/bin/democlient" "${client_args[@]}"
