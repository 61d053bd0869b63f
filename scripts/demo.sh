#!/usr/bin/env bash
# Demonstration without a display: starts the local capture SMTP server on
# 127.0.0.1, sends the sample mailout of examples/ in command mode with a log,
# then prints the log and where the captured messages are. Nothing leaves the
# machine. Usage: scripts/demo.sh   (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
top="$(pwd)"
program="${POSTVANE_BINARY:-$top/build/postvane}"

work="$(mktemp -d "${TMPDIR:-/tmp}/postvane-demo-XXXXXX")"
mail_folder="$top/build/demo-mail"
rm -rf "$mail_folder"
mkdir -p "$mail_folder"

python3 scripts/capture_smtp_server.py 0 "$mail_folder" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do
    [ -s "$mail_folder/port" ] && break
    sleep 0.05
done
port="$(cat "$mail_folder/port")"

# The data folder of this run: no log file of its own, one message per connection.
printf '[Settings]\r\nLogFile=\r\nMaxPerConnect=2\r\nIgnoreErr=1\r\n' > "$work/postvane.ini"

# The sample script with this run's port and absolute paths.
{
    printf '127.0.0.1:%s\r\n' "$port"
    sed -n '2,8p' examples/newsletter-job.txt
    printf '%s\r\n' "$top/examples/newsletter-body.txt" "$top/examples/price-list.csv"
} > "$work/job.txt"

echo "PostVane demonstration: command-mode mailout to the capture server on 127.0.0.1:$port"
echo "  $program /path:$work /cmd:$work/job.txt /log:$work/demo.log"
echo
"$program" "/path:$work" "/cmd:$work/job.txt" "/log:$work/demo.log"

echo "---- log ($work/demo.log) ----"
tr -d '\r' < "$work/demo.log"
echo "---- captured messages ----"
ls -1 "$mail_folder"/*.eml 2>/dev/null || echo "(none)"
echo "The captured messages are in $mail_folder"
