#!/usr/bin/env bash
# Mailout throughput against Postfix's smtp-sink, side by side with Postfix's
# smtp-source, and the peak memory of a million-address command-mode mailout.
#
# When smtp-sink and smtp-source are not installed, the postfix package is
# downloaded and only unpacked (dpkg-deb -x) into a private folder of the build
# folder: nothing is installed, no mail system is set up and no service runs.
# Builds a release postvane and prints a Markdown table. Everything talks to
# 127.0.0.1 only.
#
# Cases: one connection for all messages (postvane vs `smtp-source -d -s 1`),
# four connections (postvane with Connections=4 vs `smtp-source -d -s 4`) and one
# connection per message. Every case runs pinned with taskset in two placements,
# compared only within a placement: sink and client on the same CPU, and on
# different CPUs. The two clients alternate, run by run; the table gives the best
# rate of each and the median of the ratios of the pairs.
#
# Usage: bench/mailout_throughput.sh [messages]        (default 10000)
# Environment: BUILD_DIR (default build-bench), MEMORY_ADDRESSES (default 1000000,
# 0 skips the memory run), RUNS (default 5 pairs per case), CASES (default
# "one four per-message")
set -euo pipefail
cd "$(dirname "$0")/.."
top="$(pwd)"
messages="${1:-10000}"
build_dir="${BUILD_DIR:-build-bench}"
memory_addresses="${MEMORY_ADDRESSES:-1000000}"
runs="${RUNS:-5}"
cases="${CASES:-one four per-message}"
port=25925

# smtp-sink and smtp-source from the system, else from the postfix package unpacked
# into the build folder (its libraries beside them).
install_postfix_tools() {
    command -v smtp-sink >/dev/null 2>&1 && command -v smtp-source >/dev/null 2>&1 && return
    local tools="$top/$build_dir/postfix-tools"
    if [ ! -x "$tools/usr/sbin/smtp-sink" ]; then
        mkdir -p "$tools"
        (cd "$tools" && apt-get download postfix >/dev/null 2>&1 && dpkg-deb -x postfix_*.deb .)
    fi
    export PATH="$tools/usr/sbin:$PATH"
    export LD_LIBRARY_PATH="$tools/usr/lib/postfix${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
}

build_program() {
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOSTVANE_TESTS=OFF >/dev/null
    cmake --build "$build_dir" --target postvane >/dev/null
}

work="$(mktemp -d "${TMPDIR:-/tmp}/postvane-bench-XXXXXX")"
sink=""
stop_sink() {
    if [ -n "$sink" ]; then kill "$sink" 2>/dev/null || true; wait "$sink" 2>/dev/null || true; fi
    sink=""
}
trap 'stop_sink; rm -rf "$work"' EXIT

# smtp-sink on one CPU; as root it needs an unprivileged user; 1024 is the backlog.
start_sink() {
    local cpu="$1"
    stop_sink
    local user=()
    [ "$(id -u)" -eq 0 ] && user=(-u nobody)
    taskset -c "$cpu" smtp-sink "${user[@]}" "127.0.0.1:$port" 1024 &
    sink=$!
    for _ in $(seq 1 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return
        sleep 0.05
    done
    echo "smtp-sink did not start" >&2
    exit 1
}

# The 2 KB body, the data folder and a script for `count` addresses.
prepare_job() {
    local count="$1" choice="$2" folder="$3" connections="${4:-1}"
    mkdir -p "$folder"
    python3 - "$folder/body.txt" <<'PY'
import sys
line = "The quick brown fox jumps over the lazy dog, again and again and again."
with open(sys.argv[1], "wb") as out:
    out.write(((line + "\r\n") * 28).encode()[:2048])
PY
    printf '[Settings]\r\nLogFile=\r\nTagText=.\r\nComputer=bench.client\r\nMaxPerConnect=%s\r\nIgnoreErr=1\r\nConnections=%s\r\n' \
        "$choice" "$connections" > "$folder/postvane.ini"
    python3 - "$folder/job.txt" "$count" "$port" "$folder/body.txt" <<'PY'
import sys
path, count, port, body = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
addresses = ",".join("user%d@bench.test" % n for n in range(count))
lines = ["127.0.0.1:" + port, "", "", "sender@bench.test", "Bench", addresses,
         "Throughput", "text/plain;ISO-8859-1", body, ""]
with open(path, "wb") as out:
    out.write(("\r\n".join(lines) + "\r\n").encode())
PY
}

seconds_of() { # command... -> wall-clock seconds
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

rate_of() { # seconds -> messages per second
    awk -v n="$messages" -v s="$1" 'BEGIN { printf "%.0f", n / s }'
}

better() { # a b -> the larger
    awk -v a="$1" -v b="$2" 'BEGIN { print (a > b ? a : b) }'
}

median() { # numbers... -> their median
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

run_case() { # placement sink-cpu client-cpu mode(one|four|per-message)
    local placement="$1" sink_cpu="$2" client_cpu="$3" mode="$4"
    local choice=0 keep=(-d) sessions=1 label="one for all messages"
    case "$mode" in
        per-message) choice=2; keep=(); label="one per message" ;;
        four) sessions=4; label="four, all messages" ;;
    esac
    local folder="$work/$mode"
    [ -f "$folder/job.txt" ] || prepare_job "$messages" "$choice" "$folder" "$sessions"
    start_sink "$sink_cpu"
    # The two clients take turns, so a busy moment of the machine hits both alike.
    local ours=0 theirs=0 ratios=() our_rate their_rate
    for _ in $(seq 1 "$runs"); do
        our_rate=$(rate_of "$(seconds_of taskset -c "$client_cpu" \
            "$top/$build_dir/postvane" "/path:$folder" "/cmd:$folder/job.txt")")
        their_rate=$(rate_of "$(seconds_of taskset -c "$client_cpu" smtp-source \
            "${keep[@]}" -s "$sessions" -m "$messages" -l 2048 -f sender@bench.test \
            -t user@bench.test "127.0.0.1:$port")")
        ours=$(better "$ours" "$our_rate")
        theirs=$(better "$theirs" "$their_rate")
        ratios+=("$(awk -v a="$our_rate" -v b="$their_rate" 'BEGIN { printf "%.3f", a / b }')")
    done
    stop_sink
    printf '| %s | %s | %s | %s | %.2f |\n' "$placement" "$label" "$ours" "$theirs" \
        "$(median "${ratios[@]}")"
}

memory_run() {
    local folder="$work/memory"
    prepare_job "$memory_addresses" 0 "$folder"
    local line_bytes
    line_bytes=$(sed -n 6p "$folder/job.txt" | wc -c)
    start_sink 0
    local peak
    # Pinned next to the sink: the fast placement for a million messages.
    peak=$(python3 - "$top/$build_dir/postvane" "$folder" <<'PY'
import resource, subprocess, sys
program, folder = sys.argv[1], sys.argv[2]
subprocess.run(["taskset", "-c", "0", program, "/path:" + folder, "/cmd:" + folder + "/job.txt"],
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024)
PY
)
    stop_sink
    local limit=$((4 * line_bytes + 64 * 1024 * 1024))
    echo
    awk -v n="$memory_addresses" -v line="$line_bytes" -v peak="$peak" -v limit="$limit" 'BEGIN {
        printf "Memory: %d addresses, address line %.1f MB, peak RSS %.1f MB, " \
               "limit (4 x line + 64 MB) %.1f MB\n", n, line / 1048576, peak / 1048576, limit / 1048576 }'
}

install_postfix_tools
build_program

echo "Messages per second, $messages messages of about 2 KB, best of $runs alternating runs;"
echo "ratio: the median of the pairs"
echo
echo "| placement | connections | postvane | smtp-source | median ratio |"
echo "|---|---|---|---|---|"
for mode in $cases; do
    run_case "same CPU" 0 0 "$mode"
    run_case "different CPUs" 0 1 "$mode"
done
[ "$memory_addresses" -gt 0 ] && memory_run
exit 0
