#!/usr/bin/env bash
# Installs what is missing, builds the demo client and starts it. Extra
# arguments go to the client (for example --screenshot demo.png).
#
# --rtsp-test-server also starts the loopback RTSP test server (basic
# authentication, a password made up for this run) and gives the demo site's
# first camera, "Gate north", its address and credentials, so that the live
# camera page plays a real RTSP stream.
#
# --smtp-test-server starts a loopback SMTP server (tools/smtptestserver.py,
# user "demo" with a password made up for this run) and fills the mail page's
# account in for it; every mail it takes is printed with the file it went to.
#
# --upgrade-test-server serves a loopback update folder with a demo installer
# signed by a key made for this run (its public key becomes the demo
# installation's build/bin/VEVUpgradeKey.pem); "Check for an upgrade" on the
# "About, event note and upgrade" page offers, checks and starts it.
#
# The servers stop with the client.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

rtsp=0
smtp=0
upgrade=0
client_args=()
for argument in "$@"; do
    case "$argument" in
        --rtsp-test-server) rtsp=1 ;;
        --smtp-test-server) smtp=1 ;;
        --upgrade-test-server) upgrade=1 ;;
        *) client_args+=("$argument") ;;
    esac
done

"$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=(democlient)
[ "$rtsp" -eq 1 ] && targets+=(brennix_rtsptestserver)
cmake --build "$top/build" -j "$(nproc)" --target "${targets[@]}"
if [ $((rtsp + smtp + upgrade)) -eq 0 ]; then
    exec "$top/build/bin/democlient" "${client_args[@]}"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    exec 3>&- || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Waits for "<prefix> N" in a server's output and prints N.
wait_for() {
    local file=$1 pattern=$2 pid=$3
    until grep -q "$pattern" "$file"; do
        kill -0 "$pid" 2>/dev/null || { echo "a test server did not start:" >&2; cat "$file" >&2; exit 1; }
        sleep 0.1
    done
}

if [ "$rtsp" -eq 1 ]; then
    password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s\n' "$password" | "$top/build/tools/brennix_rtsptestserver" --user demo --size 1280x720 >"$work/rtsp.out" &
    pids+=($!)
    wait_for "$work/rtsp.out" '^port ' "${pids[-1]}"
    port=$(sed -n 's/^port //p' "$work/rtsp.out")
    # The site copy holds the password: it lives in the private folder of this run.
    sed -e "s|\"url\": \"sim://Gate%20north?ids=1&fps=25&size=1280x720\"|\"accessKey\": \"demo:$password\",\n                    \"url\": \"rtsp://127.0.0.1:$port/live?ids=1\"|" \
        "$top/examples/democlient/demo-site.json" >"$work/demo-site.json"
    grep -q '"url": "rtsp://' "$work/demo-site.json" || { echo "the demo site has no camera Gate north" >&2; exit 1; }
    echo "Gate north plays rtsp://127.0.0.1:$port/live from the loopback RTSP test server"
    export ZYC_SITE_FILE="$work/demo-site.json"
fi

if [ "$smtp" -eq 1 ]; then
    mkdir "$work/mail"
    mkfifo "$work/smtp.in"
    # The password goes in on standard input, which stays open until the end.
    /usr/bin/python3 "$top/tools/smtptestserver.py" --mailbox "$work/mail" --user demo \
        <"$work/smtp.in" >"$work/smtp.out" 2>"$work/smtp.err" &
    pids+=($!)
    exec 3>"$work/smtp.in"
    smtp_password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s\n' "$smtp_password" >&3
    wait_for "$work/smtp.out" '^port ' "${pids[-1]}"
    smtp_port=$(sed -n 's/^port //p' "$work/smtp.out")
    tail -n +2 -f "$work/smtp.out" &
    pids+=($!)
    echo "Test mail goes to the loopback SMTP server at 127.0.0.1:$smtp_port (user demo) and lands in $work/mail"
    export BRENNIX_DEMO_SMTP_PASSWORD="$smtp_password"
    client_args+=(--smtp-test-server "127.0.0.1:$smtp_port")
fi

if [ "$upgrade" -eq 1 ]; then
    updates="$work/updates"
    mkdir "$updates"
    openssl genpkey -algorithm ed25519 -out "$work/upgrade-private.pem"
    openssl pkey -in "$work/upgrade-private.pem" -pubout -out "$top/build/bin/VEVUpgradeKey.pem"
    installer="$updates/BrennixDemo-BRENNIX-200.exe"
    printf '#!/bin/sh\necho "The Brennix demo installer ran; a real one would upgrade the client now."\n' >"$installer"
    openssl pkeyutl -sign -rawin -inkey "$work/upgrade-private.pem" -in "$installer" -out "$installer.sig"
    cat >"$updates/VEVUpdateInfo.ini" <<'EOF'
[100]
Version=2.0.0
InnerVer=BRENNIX-200
PrefixName=BrennixDemo-
English=Live view starts faster//nOnly signed installers are started
German=Die Live-Ansicht startet schneller//nNur signierte Installer werden gestartet
EOF
    /usr/bin/python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$updates" >"$work/http.out" 2>&1 &
    pids+=($!)
    wait_for "$work/http.out" ' port ' "${pids[-1]}"
    http_port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/http.out" | head -1)
    echo "The upgrade check asks the loopback update folder http://127.0.0.1:$http_port/ (installer signed for this run)"
    client_args+=(--upgrade-test-server "http://127.0.0.1:$http_port/")
fi

"$top/build/bin/democlient" "${client_args[@]}"
