#!/usr/bin/env bash
# Whole runs of tova on N generated entries (copies of the example entries under distinct
# names) against cat copying the same N files into one file. Prints, per N, the best wall time
# of REPEAT runs of each, their ratio, tova's time per entry and its peak memory.
#
# Usage: bench/whole_run.sh [TOVA] [N...]     (defaults: build/default/tova, 10 1000 10000)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
tova="$(realpath "${1:-$here/build/default/tova}")"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10 1000 10000)
repeat="${REPEAT:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

best_of() {  # best wall time in seconds of "$@", run $repeat times
  local best="" start end t
  for _ in $(seq "$repeat"); do
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    t=$(( end - start ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

run_tova() { (cd "$work/run" && "$tova" "${names[@]}" /w >/dev/null); }
run_cat() { (cd "$work/run" && cat "${names[@]}" >"$work/cat.out"); }

printf '%8s %10s %10s %7s %12s %10s\n' entries tova_s cat_s ratio us_per_entry peak_kb
for n in "${sizes[@]}"; do
  rm -rf "$work/run" && mkdir -p "$work/run/e"
  examples=("$here"/examples/*.TXT)
  names=()
  for i in $(seq 1 "$n"); do
    name="e/RSK$i.TXT"
    cp "${examples[$(( i % ${#examples[@]} ))]}" "$work/run/$name"
    names+=("$name")
  done
  tova_s=$(best_of run_tova)
  cat_s=$(best_of run_cat)
  peak="n/a"
  if [ -x /usr/bin/time ]; then
    peak=$( (cd "$work/run" && /usr/bin/time -f '%M' "$tova" "${names[@]}" /w 2>&1 >/dev/null) | tail -1)
  fi
  awk -v n="$n" -v t="$tova_s" -v c="$cat_s" -v p="$peak" \
    'BEGIN { printf "%8d %10.4f %10.4f %7.2f %12.2f %10s\n", n, t, c, t / c, t * 1e6 / n, p }'
done
