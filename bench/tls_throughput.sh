#!/usr/bin/env bash
# Mailout throughput over STARTTLS: a release postvane in command mode sending
# `messages` messages of 2 KB over one STARTTLS connection, next to Python's
# smtplib doing the same with starttls() in the same run, and next to our own
# plain-text rate to the same sink (bench/tls_sink.py, asyncio). Then a
# 1,000-address mailout with MaxPerConnect 10 counts the connections whose TLS
# session was resumed. Certificates are made for the run with the openssl command
# line. Everything talks to 127.0.0.1 only.
#
# Usage: bench/tls_throughput.sh [messages]         (default 2000)
# Environment: BUILD_DIR (default build-bench), RUNS (default 3; the best run counts)
set -euo pipefail
cd "$(dirname "$0")/.."
top="$(pwd)"
messages="${1:-2000}"
build_dir="${BUILD_DIR:-build-bench}"
runs="${RUNS:-3}"
port=25926

work="$(mktemp -d "${TMPDIR:-/tmp}/postvane-tls-bench-XXXXXX")"
sink=""
stop_sink() {
    if [ -n "$sink" ]; then kill "$sink" 2>/dev/null || true; wait "$sink" 2>/dev/null || true; fi
    sink=""
}
trap 'stop_sink; rm -rf "$work"' EXIT

make_certificates() {
    (cd "$work" &&
     openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key \
         -out ca.pem -days 2 -subj "/CN=Bench CA" -addext basicConstraints=critical,CA:TRUE \
         -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null &&
     openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key \
         -out server.csr -subj "/CN=bench sink" 2>/dev/null &&
     printf 'subjectAltName=IP:127.0.0.1\n' > server.ext &&
     openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
         -extfile server.ext -out server.pem 2>/dev/null)
}

start_sink() { # extra sink arguments...
    stop_sink
    : > "$work/stats"
    python3 "$top/bench/tls_sink.py" --port "$port" --cert "$work/server.pem" --key "$work/server.key" \
        --stats "$work/stats" "$@" &
    sink=$!
    for _ in $(seq 1 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return
        sleep 0.05
    done
    echo "the sink did not start" >&2
    exit 1
}

prepare_job() { # folder server-text count max-per-connect
    local folder="$1" server="$2" count="$3" choice="$4"
    mkdir -p "$folder"
    python3 - "$folder/body.txt" <<'PY'
import sys
line = "The quick brown fox jumps over the lazy dog, again and again and again."
with open(sys.argv[1], "wb") as out:
    out.write(((line + "\r\n") * 28).encode()[:2048])
PY
    printf '[Settings]\r\nLogFile=\r\nTagText=.\r\nComputer=bench.client\r\nMaxPerConnect=%s\r\nIgnoreErr=1\r\nTlsCaFile=%s\r\n' \
        "$choice" "$work/ca.pem" > "$folder/postvane.ini"
    python3 - "$folder/job.txt" "$count" "$server" "$folder/body.txt" <<'PY'
import sys
path, count, server, body = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
addresses = ",".join("user%d@bench.test" % n for n in range(count))
lines = [server, "", "", "sender@bench.test", "Bench", addresses,
         "Throughput", "text/plain;ISO-8859-1", body, ""]
with open(path, "wb") as out:
    out.write(("\r\n".join(lines) + "\r\n").encode())
PY
}

seconds_of() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
rate_of() { awk -v n="$messages" -v s="$1" 'BEGIN { printf "%.0f", n / s }'; }
better() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b ? a : b) }'; }
sent_messages() { awk '{ n += $1 } END { print n + 0 }' "$work/stats"; }

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOSTVANE_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target postvane >/dev/null
make_certificates
prepare_job "$work/tls" "smtp+starttls://127.0.0.1:$port" "$messages" 0
prepare_job "$work/plain" "127.0.0.1:$port" "$messages" 0
prepare_job "$work/resume" "smtp+starttls://127.0.0.1:$port" 1000 4
program="$top/$build_dir/postvane"

start_sink
ours=0 python=0
for _ in $(seq 1 "$runs"); do
    ours=$(better "$ours" "$(rate_of "$(seconds_of "$program" "/path:$work/tls" "/cmd:$work/tls/job.txt")")")
    python=$(better "$python" "$(rate_of "$(seconds_of python3 "$top/bench/tls_smtplib_client.py" "$port" \
        "$messages" "$work/tls/body.txt" "$work/ca.pem" starttls)")")
done
tls_sent=$(sent_messages)
start_sink --plain
plain=0
for _ in $(seq 1 "$runs"); do
    plain=$(better "$plain" "$(rate_of "$(seconds_of "$program" "/path:$work/plain" "/cmd:$work/plain/job.txt")")")
done
start_sink
# MaxPerConnect=4 in the settings file means 10 messages per connection.
"$program" "/path:$work/resume" "/cmd:$work/resume/job.txt" >/dev/null 2>&1
# The sink's start-up probe is a connection without messages: not counted.
connections=$(awk '$1 > 0 { n++ } END { print n + 0 }' "$work/stats")
resumed=$(awk '$1 > 0 { n += $2 } END { print n + 0 }' "$work/stats")
resume_sent=$(sent_messages)
stop_sink

echo "Messages per second, $messages messages of 2 KB over one connection, best of $runs runs"
echo "(messages counted by the sink over all STARTTLS runs: $tls_sent)"
echo
echo "| client | messages/s | ratio |"
echo "|---|---|---|"
printf '| postvane, STARTTLS | %s | - |\n' "$ours"
printf '| Python smtplib, starttls() | %s | postvane %.2fx |\n' "$python" "$(awk -v a="$ours" -v b="$python" 'BEGIN { print a / b }')"
printf '| postvane, plain | %s | STARTTLS at %.2fx of plain |\n' "$plain" "$(awk -v a="$ours" -v b="$plain" 'BEGIN { print a / b }')"
echo
echo "1,000 addresses, 10 per connection: $resume_sent messages, $connections connections, $resumed resumed TLS sessions"
