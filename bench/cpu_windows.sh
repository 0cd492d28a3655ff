# shellcheck shell=bash
# The CPU that programs idling side by side use, measured over the same windows of time, so that
# the load of the machine weighs on them alike. Sourced by bench/run.sh and bench/full-screen.sh.

# CPU time of all the process's threads in nanoseconds (the scheduler's own account; the
# utime + stime of /proc/PID/stat count whole 10 ms ticks only).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }

median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

# percents[i]: the CPU percentages of the i-th PID over WINDOWS windows of SECONDS each, one word
# a window.
cpu_windows() { # WINDOWS SECONDS PID...
    local windows=$1 seconds=$2 cpu_before=() i
    shift 2
    local watched=("$@")
    percents=()
    for _ in $(seq "$windows"); do
        for i in "${!watched[@]}"; do cpu_before[i]=$(cpu_ns "${watched[i]}"); done
        sleep "$seconds"
        for i in "${!watched[@]}"; do
            percents[i]+=" $(awk -v ns=$(($(cpu_ns "${watched[i]}") - cpu_before[i])) \
                -v s="$seconds" 'BEGIN {printf "%.3f", 100 * ns / 1e9 / s}')"
        done
    done
}
