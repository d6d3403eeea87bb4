#!/bin/sh
# Runs every libFuzzer target of the sanitizer build at once, one process (one
# core) each, for the given seconds, and sums up what each did:
#   sh fuzz/run-fuzzers.sh build-asan 600
# New inputs go to BUILD/fuzz/work/<name>, findings to BUILD/fuzz/findings,
# the output of each run to BUILD/fuzz/logs/<name>.log.
set -u
build=${1:-build-asan}
seconds=${2:-600}
src=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$build" && pwd)/fuzz
mkdir -p "$out/work" "$out/findings" "$out/logs"
# Findings of earlier runs stay; only those of this run are counted.
start="$out/logs/.started"
: > "$start"
pids=""
for exe in "$out"/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe"); name=${name#fuzz_}
  mkdir -p "$out/work/$name"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$name-" \
      "$out/work/$name" "$src/corpus/$name" "$src/regressions/$name" \
      > "$out/logs/$name.log" 2>&1 &
  pids="$pids $!"
done
status=0
for p in $pids; do wait "$p" || status=1; done
for log in "$out"/logs/*.log; do
  name=$(basename "$log" .log)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1)
  found=$(find "$out/findings" -type f -name "$name-*" -newer "$start" | wc -l)
  echo "$name: ${runs:-?} runs, ${cov:-cov: ?}, ${ft:-ft: ?}, $found finding(s)"
done
exit $status
