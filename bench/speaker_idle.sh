#!/usr/bin/env bash
# The sleeping speaker: CPU seconds per wall second of the idle menu before
# any beep and after beeps, once with SDL's dummy audio driver (a thread per
# open device, as the real drivers have) and once under a PulseAudio sound
# server started here (a null sink, as a user of its own when run as root),
# where the server's own idle CPU and its streams are measured too. All under
# a private Xvfb, ratios measured in one run. Then speaker_wake under the
# sound server: how soon a beep from a closed device starts, and how soon
# the device closes after it. Targets: after beeps <= 0.003 CPU s per wall s
# or within 1.2x of before; the first samples within 50 ms; closed within 2 s.
# CPU time comes in clock ticks (1/100 s): measure 20 s or more.
# Usage: bench/speaker_idle.sh [BUILD_DIR] [SECONDS]   (default build/release, 20)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
seconds=${2:-20}
program=$build/brindlewick
compare=$build/tests/compare_window
source "$root/tests/window/lib.sh"
work=$(mktemp -d)
win_setup "$work/x11"

PULSE_PID=""
PULSE_DIR=""
stop_pulse() {
    win_stop PULSE_PID
    [ -z "$PULSE_DIR" ] || rm -rf "$PULSE_DIR"
}
trap 'stop_pulse; win_cleanup; rm -rf "$work"' EXIT

ticks=$(getconf CLK_TCK)
cpu_seconds() {
    awk -v t="$ticks" '{ sub(/^.*\) /, ""); print ($12 + $13) / t }' "/proc/$1/stat"
}
now() { date +%s.%N; }
threads() { find "/proc/$WIN_PROGRAM_PID/task" -mindepth 1 -maxdepth 1 | wc -l; }

# cpu_per_wall PID...: CPU seconds per wall second of each, over $seconds s.
cpu_per_wall() {
    local c0=() c1=() t0 t1 pid i=0
    for pid in "$@"; do c0+=("$(cpu_seconds "$pid")"); done
    t0=$(now)
    sleep "$seconds"
    for pid in "$@"; do c1+=("$(cpu_seconds "$pid")"); done
    t1=$(now)
    for pid in "$@"; do
        awk -v a="${c0[$i]}" -v b="${c1[$i]}" -v s="$t0" -v e="$t1" \
            'BEGIN { printf "%.4f ", (b - a) / (e - s) }'
        i=$((i + 1))
    done
}

# The file selector beeps at the fifteenth character typed into its name.
beep_twice() {
    win_click "$compare" 40 50 # "Load a file"
    sleep 0.5
    win_type abcdefghijklmno
    sleep 0.3
    win_type p
    win_key Escape
}

start_pulse() {
    command -v pulseaudio >/dev/null || win_fail "pulseaudio is not installed (tools/setup-deps.sh)"
    PULSE_DIR=$(mktemp -d /tmp/brindlewick-pulse.XXXXXX)
    local run=()
    if [ "$(id -u)" = 0 ]; then
        local user
        user=$(win_sway_user)
        chown "$user:" "$PULSE_DIR"
        run=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
    fi
    chmod 755 "$PULSE_DIR"
    "${run[@]}" env -i PATH=/usr/bin:/bin HOME="$PULSE_DIR" XDG_RUNTIME_DIR="$PULSE_DIR" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=bench" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$PULSE_DIR/native" \
        >"$work/pulse.log" 2>&1 &
    PULSE_PID=$!
    export PULSE_SERVER=unix:$PULSE_DIR/native
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    win_fail "pulseaudio did not start: $(cat "$work/pulse.log")"
}

# measure NAME [SERVER_PID]: idle before, beeps, the device closed again,
# idle after.
measure() {
    local name=$1 server=${2:-}
    win_start "$program"
    win_find_window
    xdotool mousemove --window "$WINDOW_ID" 700 500
    sleep 2
    local base before after t0 closed_ms pids=("$WIN_PROGRAM_PID")
    [ -z "$server" ] || pids+=("$server")
    base=$(threads)
    read -r -a before <<<"$(cpu_per_wall "${pids[@]}")"
    beep_twice
    t0=$(now)
    for _ in $(seq 300); do
        [ "$(threads)" -le "$base" ] && break
        sleep 0.01
    done
    [ "$(threads)" -le "$base" ] || win_fail "$name: the speaker's threads stayed"
    closed_ms=$(awk -v s="$t0" -v e="$(now)" 'BEGIN { printf "%.0f", (e - s) * 1000 }')
    win_pointer_to 700 500
    sleep 1
    read -r -a after <<<"$(cpu_per_wall "${pids[@]}")"
    local streams="-"
    [ -z "$server" ] || streams=$(pactl list short sink-inputs | wc -l)
    printf '%-26s program idle before %s  after %s  (after / before %s); threads %s again %s ms after the last beep\n' \
        "$name:" "${before[0]}" "${after[0]}" \
        "$(awk -v a="${after[0]}" -v b="${before[0]}" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }')" \
        "$base" "$closed_ms"
    if [ -n "$server" ]; then
        printf '%-26s sound server idle before %s  after %s; streams after: %s\n' "" \
            "${before[1]}" "${after[1]}" "$streams"
    fi
    win_stop WIN_PROGRAM_PID
}

echo "idle CPU s per wall s over $seconds s, before and after two beeps (target: after <= 0.003 or <= 1.2x before)"
SDL_AUDIODRIVER=dummy measure "X11, dummy audio driver"
unset SDL_AUDIODRIVER
start_pulse
measure "X11, PulseAudio null sink" "$PULSE_PID"
echo
"$build/bench/speaker_wake" 5
