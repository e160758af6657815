#!/usr/bin/env bash
# A long fuzzing campaign over the libFuzzer targets of the fuzz preset.
#
#   fuzz/campaign.sh [seconds per target] [jobs per target] [targets...]
#   fuzz/campaign.sh 3600 2                       # an hour each, two jobs each
#   fuzz/campaign.sh 600 1 fuzz_dos fuzz_selector
#   FUZZ_FLAGS=-max_len=128 fuzz/campaign.sh 900 2 fuzz_names   # more libFuzzer flags
#
# Builds the preset if needed, then runs each target in turn (nice'd) with
# its corpus in build/fuzz/campaign/<target> (seeded from fuzz/corpus/<name>,
# which is only read), logs in build/fuzz/campaign/<target>-*.log, and any
# crash, leak or timeout saved as build/fuzz/campaign/<target>-crash-* etc.
# At the end it prints, per target, the executions (libFuzzer's
# stat::number_of_executed_units, summed over the jobs), the last "cov:" and
# "ft:" figures, and how many functions and edges of the DOS layer and of the
# file selector the corpus reaches (from -print_coverage=1 in a last short
# pass over the corpus).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
jobs=${2:-1}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_names fuzz_dos fuzz_selector)

cmake --preset fuzz >/dev/null
nice cmake --build --preset fuzz -j2 >/dev/null

read -ra extra <<<"${FUZZ_FLAGS:-}"
out=build/fuzz/campaign
mkdir -p "$out"
for target in "${targets[@]}"; do
    corpus="$out/$target"
    mkdir -p "$corpus"
    rm -f "$out/$target"-job*.log
    pids=()
    for ((job = 0; job < jobs; job++)); do
        nice build/fuzz/fuzz/"$target" "$corpus" "fuzz/corpus/${target#fuzz_}" \
            -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$out/$target-" -seed=$((job + 1)) "${extra[@]}" \
            >"$out/$target-job$job.log" 2>&1 &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    # One short pass over the whole corpus for the functions reached.
    nice build/fuzz/fuzz/"$target" "$corpus" -runs=0 -print_coverage=1 \
        >"$out/$target-coverage.log" 2>&1 || true
    executions=$(grep -h 'stat::number_of_executed_units' "$out/$target"-job*.log |
        awk '{ sum += $2 } END { print sum + 0 }')
    last=$(grep -h -o 'cov: [0-9]* ft: [0-9]*' "$out/$target"-job*.log | tail -1)
    # Functions reached and their edges covered, over the sources under src/$1.
    reached() {
        grep -E "^(UN)?COVERED_FUNC:.*src/$1" "$out/$target-coverage.log" |
            awk '{ split($5, e, "/"); edges += e[1]; all += e[2]; total++ }
                 /^COVERED/ { functions++ }
                 END { printf "%d/%d functions, %d/%d edges", functions, total, edges, all }'
    }
    echo "$target: executions $executions, $last; platform/dos: $(reached platform/dos/);" \
        "dialogs/file_*: $(reached dialogs/file_)$([ $status -eq 0 ] || echo '; FAILED: see the logs')"
done
