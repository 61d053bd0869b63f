# Shared by the mailout bench scripts (sourced, not run): Postfix's programs from the
# system or from the postfix package unpacked into the build folder, the release
# postvane, waiting for a port, and a command-mode job of 2 KB messages.
# Expects `top` (the source folder) and `build_dir` to be set by the caller.

# The unpacked postfix package: nothing is installed, no mail system is set up.
# Prints the folder it was unpacked into.
unpack_postfix() {
    local tools="$top/$build_dir/postfix-tools"
    if [ ! -x "$tools/usr/sbin/postfix" ]; then
        mkdir -p "$tools"
        (cd "$tools" && rm -f postfix_*.deb && apt-get download postfix >/dev/null 2>&1 &&
         dpkg-deb -x postfix_*.deb .) || { echo "could not download and unpack postfix" >&2; return 1; }
    fi
    echo "$tools"
}

# smtp-sink and smtp-source from the system, else from the unpacked package (its
# libraries beside them).
install_postfix_tools() {
    command -v smtp-sink >/dev/null 2>&1 && command -v smtp-source >/dev/null 2>&1 && return
    local tools
    tools="$(unpack_postfix)"
    export PATH="$tools/usr/sbin:$PATH"
    export LD_LIBRARY_PATH="$tools/usr/lib/postfix${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
}

build_program() {
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOSTVANE_TESTS=OFF >/dev/null
    cmake --build "$build_dir" --target postvane >/dev/null
}

wait_for_port() { # port what -> returns when something listens on 127.0.0.1:port
    for _ in $(seq 1 200); do
        (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return
        sleep 0.05
    done
    echo "$2 did not start" >&2
    exit 1
}

# The 2 KB body, the data folder and a script for `count` addresses user0..user<count-1>
# at bench.test, sent to 127.0.0.1:port.
prepare_job() { # count max-per-connect folder connections port
    local count="$1" choice="$2" folder="$3" connections="$4" port="$5"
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
