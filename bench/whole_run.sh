#!/usr/bin/env bash
# Whole runs of tova on N entries against cat copying the same N files into one file, run
# alternately (tova, cat, tova, cat, ...) so that both see the same machine. Prints, per N, the
# median wall time of each, the median of the pairwise ratios tova/cat, tova's user and system
# time per entry, its system calls per entry (when strace is there) and its peak memory.
#
# The entries are the sheets of a folder (--sheets DIR: every *.TXT under it, in the order of
# their paths; the first N, taken again from the first when there are fewer), or copies of the
# example sheets when no folder is given. Varied sheets come from bench/make_varied.py, the
# regression corpus is tests/data/regression.
#
# Usage: bench/whole_run.sh [--sheets DIR] [TOVA] [N...]
#        (defaults: the example sheets, build/default/tova, 300 10000)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
sheets_dir=""
if [ "${1:-}" = "--sheets" ]; then
  sheets_dir="$(realpath "$2")"
  shift 2
fi
tova="$(realpath "${1:-$here/build/default/tova}")"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(300 10000)
repeat="${REPEAT:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# "wall user sys" in seconds of one run of the command.
timed() {
  local TIMEFORMAT='%R %U %S'
  { time "$@" >/dev/null 2>&1; } 2>&1
}

run_tova() { (cd "$work/run" && "$tova" "${names[@]}" /w); }
run_cat() { (cd "$work/run" && cat "${names[@]}" >"$work/cat.out"); }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%8s %9s %9s %7s %13s %12s %14s %9s\n' entries tova_s cat_s ratio user_us/entry sys_us/entry syscalls/entry peak_kb
for n in "${sizes[@]}"; do
  rm -rf "$work/run" && mkdir -p "$work/run/e"
  if [ -n "$sheets_dir" ]; then
    mapfile -t sources < <(find "$sheets_dir" -type f -iname '*.TXT' | LC_ALL=C sort)
  else
    sources=("$here"/examples/*.TXT)
  fi
  [ ${#sources[@]} -gt 0 ] || { echo "no sheets in ${sheets_dir:-examples}" >&2; exit 1; }
  names=()
  for i in $(seq 1 "$n"); do
    name="e/RSK$i.TXT"
    cp "${sources[$(( (i - 1) % ${#sources[@]} ))]}" "$work/run/$name"
    names+=("$name")
  done
  run_tova >/dev/null; run_cat  # warm the page cache
  : >"$work/tova.t"; : >"$work/cat.t"; : >"$work/ratio.t"
  for _ in $(seq "$repeat"); do
    t=$(timed run_tova); c=$(timed run_cat)
    echo "$t" >>"$work/tova.t"; echo "$c" >>"$work/cat.t"
    awk -v t="${t%% *}" -v c="${c%% *}" 'BEGIN { print t / c }' >>"$work/ratio.t"
  done
  tova_s=$(cut -d' ' -f1 "$work/tova.t" | median)
  cat_s=$(cut -d' ' -f1 "$work/cat.t" | median)
  ratio=$(median <"$work/ratio.t")
  user=$(cut -d' ' -f2 "$work/tova.t" | median)
  sys=$(cut -d' ' -f3 "$work/tova.t" | median)
  calls="n/a"
  if command -v strace >/dev/null; then
    total=$( (cd "$work/run" && strace -f -c -o "$work/strace.out" "$tova" "${names[@]}" /w >/dev/null) && awk '/total/ { print $4 }' "$work/strace.out")
    base=$( (cd "$work/run" && strace -f -c -o "$work/strace0.out" "$tova" /w >/dev/null) && awk '/total/ { print $4 }' "$work/strace0.out")
    calls=$(awk -v t="$total" -v b="$base" -v n="$n" 'BEGIN { printf "%.2f", (t - b) / n }')
  fi
  peak="n/a"
  if [ -x /usr/bin/time ]; then
    peak=$( (cd "$work/run" && /usr/bin/time -f '%M' "$tova" "${names[@]}" /w 2>&1 >/dev/null) | tail -1)
  fi
  awk -v n="$n" -v t="$tova_s" -v c="$cat_s" -v r="$ratio" -v u="$user" -v s="$sys" -v k="$calls" -v p="$peak" \
    'BEGIN { printf "%8d %9.4f %9.4f %7.2f %13.2f %12.2f %14s %9s\n", n, t, c, r, u * 1e6 / n, s * 1e6 / n, k, p }'
done
