#!/usr/bin/env bash
# One step of a make target, kept quiet: the command's output goes to a log in build/logs, and
# the step shows as one line with its time, then a few lines picked from the log. When the
# step fails, the end of its log follows (without the build's progress lines and the passed
# tests), and the step fails too. VERBOSE=1 shows the whole output as it comes.
#
#   tools/step.sh [--pick REGEX] [--tests] NAME -- COMMAND...
#
#   --pick REGEX  after success, also show the log's lines that match REGEX
#   --tests       the command is ctest: show how many tests passed, and those that did not run
#                 and why
set -uo pipefail

pick=""
tests=0
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --pick) pick=$2; shift 2 ;;
    --tests) tests=1; shift ;;
    *) echo "step.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
name=$1
shift
[[ ${1-} == -- ]] && shift

mkdir -p build/logs
log=build/logs/$(tr -cs 'A-Za-z0-9._' '-' <<<"$name" | sed 's/-*$//').log
start=$SECONDS
printf '  %-44s ' "$name"
if [[ ${VERBOSE-} == 1 ]]; then
  echo
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
else
  "$@" >"$log" 2>&1 </dev/null
  status=$?
fi
took=$((SECONDS - start))

# What a failure's excerpt leaves out: the build's progress, the tests that passed.
noise='^\[ *[0-9]+%\] |Built target |^g?make\[[0-9]+\]: (Entering|Leaving|Nothing)|^Dependencies file |^Consolidate '
noise+='|^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed |^ +Start +[0-9]+: '
if [[ $status -ne 0 ]]; then
  echo "FAILED after ${took} s (exit status $status; the whole output: $log)"
  grep -Ev "$noise" "$log" | tail -n 80 | sed 's/^/      | /'
  exit "$status"
fi

if [[ $tests -eq 1 ]]; then
  passed=$(grep -Ec '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$log")
  not_run=$(sed -n '/^The following tests did not run:/,/^$/p' "$log" | grep -Ec '^[[:space:]]+[0-9]+ - ')
  echo "ok   ${took} s: ${passed} passed, ${not_run} did not run"
  # ctest names each test that did not run with the reason in brackets (Skipped, Disabled).
  sed -n '/^The following tests did not run:/,/^$/p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' |
    sed 's/^[[:space:]]*/      did not run: /'
else
  echo "ok   ${took} s"
fi
if [[ -n $pick ]]; then
  grep -E -- "$pick" "$log" | sed 's/^/      /'
fi
exit 0
