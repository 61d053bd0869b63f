#!/usr/bin/env bash
# A mailout through a local relay, measured: the release postvane in command mode
# hands `messages` messages of 2 KB to a real Postfix on 127.0.0.1, which passes them
# on to smtp-sink as its relayhost. Half-way through the sink is stopped for
# SINK_PAUSE seconds and started again, so Postfix has to defer and retry. The
# script waits until Postfix's queue is empty and checks that every recipient got
# the message (none lost; one may arrive twice). For comparison postvane then sends
# the same job to Postfix with the sink running throughout, next to Postfix's own
# smtp-source handing it the same number of messages, and straight to smtp-sink.
#
# Postfix comes from the postfix package unpacked into the build folder (see
# bench/postfix_tools.sh), even when one is installed. It runs with a configuration
# and queue of its own in a temporary folder, its programs taken from the unpacked
# tree, and listens on 127.0.0.1 only: nothing is installed, nothing under /etc or
# /var is touched, no user or group is made and no system service is started. It
# needs root (the postfix command is reserved for the superuser); the mail daemons
# run as nobody, with `users` as Postfix's set-gid group.
#
# Usage: bench/relay_throughput.sh [messages]            (default 10000)
# Environment: BUILD_DIR (default build-bench), SINK_PAUSE (seconds, default 30),
# CONNECTIONS (postvane's connections, default 4), RELAY_CONCURRENCY (Postfix's
# connections to the sink, default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
top="$(pwd)"
messages="${1:-10000}"
build_dir="${BUILD_DIR:-build-bench}"
pause="${SINK_PAUSE:-30}"
connections="${CONNECTIONS:-4}"
concurrency="${RELAY_CONCURRENCY:-10}"
relay_port=25927
sink_port=25928

. bench/postfix_tools.sh

if [ "$(id -u)" -ne 0 ]; then
    echo "relay_throughput.sh needs root: 'postfix start' is reserved for the superuser" >&2
    exit 1
fi
# The mail daemons run as nobody; Postfix wants its set-gid group to differ from
# nobody's own group (nogroup), and `users` exists on every Debian system.
if ! id nobody >/dev/null 2>&1 || ! getent group users >/dev/null; then
    echo "relay_throughput.sh needs the existing user nobody and group users" >&2
    exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/postvane-relay-XXXXXX")"
chmod 755 "$work" # the mail daemons (nobody) enter their queue below it
config="$work/config"
queue="$work/queue"
dumps="$work/dumps"
postfix_running=""

# The sink's PID is kept in a file: the half-way pause restarts it from a subshell.
stop_sink() {
    local sink
    sink="$(cat "$work/sink.pid" 2>/dev/null || true)"
    [ -n "$sink" ] || return 0
    kill "$sink" 2>/dev/null || true
    wait "$sink" 2>/dev/null || true
    for _ in $(seq 1 100); do
        kill -0 "$sink" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$work/sink.pid"
}

stop_postfix() {
    [ -n "$postfix_running" ] || return 0
    local master
    master="$(sed -n '1s/ //gp' "$queue/pid/master.pid" 2>/dev/null || true)"
    "$postfix" -c "$config" stop >/dev/null 2>&1 || true
    # The master ends its daemons before it ends itself.
    for _ in $(seq 1 100); do
        [ -n "$master" ] && kill -0 "$master" 2>/dev/null || break
        sleep 0.1
    done
    postfix_running=""
}
trap 'stop_sink; stop_postfix; rm -rf "$work"' EXIT

# The programs of the unpacked package, even when Postfix is installed: its meta
# folder gets a file of its own below.
find_postfix() {
    local tools
    tools="$(unpack_postfix)"
    postfix="$tools/usr/sbin/postfix"
    postfix_commands="$tools/usr/sbin"
    postfix_daemons="$tools/usr/lib/postfix/sbin"
    postfix_libraries="$tools/usr/lib/postfix"
    postfix_meta="$tools/etc/postfix"
    postfix_man="$tools/usr/share/man"
    # Debian's postinst writes dynamicmaps.cf; the unpacked tree has none (no
    # dynamically loaded map types are needed here).
    [ -f "$postfix_meta/dynamicmaps.cf" ] || : > "$postfix_meta/dynamicmaps.cf"
    export PATH="$postfix_commands:$PATH"
    export LD_LIBRARY_PATH="$postfix_libraries${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
}

# main.cf and master.cf: every folder Postfix uses is either the package's or one
# of ours, mail is accepted from 127.0.0.0/8 only and relayed to the sink, nothing is
# delivered locally, and deferred mail is retried within seconds.
write_postfix_config() {
    # post-install makes the queue's subfolders and the data folder, owned by nobody.
    mkdir -p "$config" "$queue"
    cat > "$config/main.cf" <<EOF
compatibility_level = 3.6
queue_directory = $queue
data_directory = $work/data
command_directory = $postfix_commands
daemon_directory = $postfix_daemons
shlib_directory = $postfix_libraries
meta_directory = $postfix_meta
sendmail_path = $postfix_commands/sendmail
newaliases_path = $postfix_commands/newaliases
mailq_path = $postfix_commands/mailq
manpage_directory = $postfix_man
sample_directory = no
readme_directory = no
html_directory = no
mail_owner = nobody
setgid_group = users
default_privs = daemon
import_environment = MAIL_CONFIG MAIL_DEBUG MAIL_LOGTAG TZ LANG=C LD_LIBRARY_PATH=$postfix_libraries
maillog_file = $work/maillog
maillog_file_prefixes = $work
myhostname = relay.bench.test
mydomain = bench.test
myorigin = relay.bench.test
inet_interfaces = 127.0.0.1
inet_protocols = ipv4
mynetworks = 127.0.0.0/8
mydestination =
local_recipient_maps =
local_transport = error:no local delivery
alias_maps =
alias_database =
biff = no
relayhost = [127.0.0.1]:$sink_port
smtp_tls_security_level = none
smtpd_tls_security_level = none
queue_run_delay = 2s
minimal_backoff_time = 2s
maximal_backoff_time = 4s
default_destination_concurrency_limit = $concurrency
EOF
    cat > "$config/master.cf" <<EOF
127.0.0.1:$relay_port inet n - n - - smtpd
pickup    unix  n - n 60  1 pickup
cleanup   unix  n - n -   0 cleanup
qmgr      unix  n - n 300 1 qmgr
rewrite   unix  - - n -   - trivial-rewrite
bounce    unix  - - n -   0 bounce
defer     unix  - - n -   0 bounce
trace     unix  - - n -   0 bounce
verify    unix  - - n -   1 verify
flush     unix  n - n 1000? 0 flush
proxymap  unix  - - n -   - proxymap
smtp      unix  - - n -   - smtp
relay     unix  - - n -   - smtp
showq     unix  n - n -   - showq
error     unix  - - n -   - error
retry     unix  - - n -   - error
discard   unix  - - n -   - discard
anvil     unix  - - n -   1 anvil
scache    unix  - - n -   1 scache
postlog   unix-dgram n - n - 1 postlogd
EOF
}

start_postfix() {
    write_postfix_config
    if ! "$postfix" -c "$config" check; then
        echo "postfix check failed; the log:" >&2
        cat "$work/maillog" >&2 2>/dev/null || true
        exit 1
    fi
    if ! "$postfix" -c "$config" start; then
        echo "postfix did not start; the log:" >&2
        cat "$work/maillog" >&2 2>/dev/null || true
        exit 1
    fi
    postfix_running=1
    wait_for_port "$relay_port" "Postfix's smtpd"
}

# smtp-sink as the final destination, as nobody; with a folder it writes every
# transaction there (one file each) so the recipients can be counted.
start_sink() { # [dump folder]
    stop_sink
    local dump=()
    [ -n "${1:-}" ] && dump=(-d "$1/%H%M%S.")
    smtp-sink -u nobody "${dump[@]}" "127.0.0.1:$sink_port" 1024 &
    echo $! > "$work/sink.pid"
    wait_for_port "$sink_port" smtp-sink
}

queued() { # -> the number of messages in Postfix's queue
    find "$queue/maildrop" "$queue/incoming" "$queue/active" "$queue/deferred" "$queue/hold" \
        -type f 2>/dev/null | wc -l
}

wait_for_empty_queue() {
    for _ in $(seq 1 3000); do
        [ "$(queued)" -gt 0 ] || return 0
        sleep 0.2
    done
    echo "Postfix's queue did not empty in 10 minutes" >&2
    exit 1
}

dumped() { # -> the number of transactions the sink has written
    find "$dumps" -type f | wc -l
}

seconds_since() { # start -> seconds from `date +%s.%N` value until now
    awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'
}

rate_of() { # seconds -> messages per second
    awk -v n="$messages" -v s="$1" 'BEGIN { printf "%.0f", n / s }'
}

run_postvane() { # folder -> seconds the mailout took
    local start
    start=$(date +%s.%N)
    "$top/$build_dir/postvane" "/path:$1" "/cmd:$1/job.txt" >/dev/null 2>&1
    seconds_since "$start"
}

# The sink stops once half the messages have arrived, for `pause` seconds.
pause_sink_half_way() {
    local waited=0
    while [ "$(dumped)" -lt $((messages / 2)) ]; do
        sleep 0.2
        waited=$((waited + 1))
        [ "$waited" -lt 3000 ] || { echo "the sink got no half of the messages in 10 minutes" >&2; return 1; }
    done
    stop_sink
    echo "sink stopped $(seconds_since "$start") s into the run, after $(dumped) transactions, for $pause s" >&2
    sleep "$pause"
    start_sink "$dumps"
}

# Every recipient user0..user<n-1> must be in a dump; prints "unique total".
count_recipients() {
    python3 - "$dumps" "$messages" <<'PY'
import collections, os, re, sys
folder, count = sys.argv[1], int(sys.argv[2])
seen = collections.Counter()
for name in os.listdir(folder):
    with open(os.path.join(folder, name), "rb") as dump:
        for line in dump:
            if not line.strip():
                break
            found = re.match(rb"X-Rcpt-Args: <user(\d+)@bench\.test>", line)
            if found:
                seen[int(found.group(1))] += 1
missing = [n for n in range(count) if n not in seen]
if missing:
    print("missing recipients, for example user%d" % missing[0], file=sys.stderr)
print(len(seen), sum(seen.values()))
PY
}

find_postfix
install_postfix_tools
build_program
mkdir -p "$dumps"
chown nobody "$dumps"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
start_postfix
start_sink "$dumps"
prepare_job "$messages" 0 "$work/relay" "$connections" "$relay_port"
start=$(date +%s.%N)
pause_sink_half_way &
pauser=$!
submit_seconds=$(run_postvane "$work/relay")
wait "$pauser" || exit 1
wait_for_empty_queue
delivered_seconds=$(seconds_since "$start")
postqueue -c "$config" -p | tail -1
read -r unique total < <(count_recipients)
deferred=$(grep -c "status=deferred" "$work/maillog" || true)

# The same hand-over without a pause, next to Postfix's own smtp-source handing the
# same number of messages to the relay, each with the queue empty at the start.
start_sink
prepare_job "$messages" 0 "$work/steady" "$connections" "$relay_port"
steady_seconds=$(run_postvane "$work/steady")
wait_for_empty_queue
source_start=$(date +%s.%N)
smtp-source -d -s "$connections" -m "$messages" -l 2048 -f sender@bench.test \
    -t user@bench.test "127.0.0.1:$relay_port"
source_seconds=$(seconds_since "$source_start")
stop_postfix

prepare_job "$messages" 0 "$work/direct" "$connections" "$sink_port"
direct_seconds=$(run_postvane "$work/direct")
stop_sink
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "$messages messages of 2 KB, postvane with $connections connections, Postfix with"
echo "$concurrency connections to the sink, the sink stopped for $pause s half-way"
echo
echo "| Path | postvane done after | postvane msg/s | all delivered after | recipients at the sink |"
echo "|---|---|---|---|---|"
printf '| through Postfix | %s s | %s | %s s | %s of %s (%s transactions, %s deferrals) |\n' \
    "$submit_seconds" "$(rate_of "$submit_seconds")" "$delivered_seconds" "$unique" "$messages" \
    "$total" "$deferred"
printf '| straight to smtp-sink | %s s | %s | %s s | - |\n' \
    "$direct_seconds" "$(rate_of "$direct_seconds")" "$direct_seconds"
printf '| through Postfix, no pause | %s s | %s | - | - |\n' \
    "$steady_seconds" "$(rate_of "$steady_seconds")"
printf '| smtp-source (%s sessions) to Postfix, no pause | %s s | %s (smtp-source) | - | - |\n' \
    "$connections" "$source_seconds" "$(rate_of "$source_seconds")"
[ "$unique" -eq "$messages" ] || { echo "LOST: only $unique of $messages recipients arrived" >&2; exit 1; }
exit 0
