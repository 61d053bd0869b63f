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

. bench/postfix_tools.sh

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
    wait_for_port "$port" smtp-sink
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
    [ -f "$folder/job.txt" ] || prepare_job "$messages" "$choice" "$folder" "$sessions" "$port"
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
    prepare_job "$memory_addresses" 0 "$folder" 1 "$port"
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
