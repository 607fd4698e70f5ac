#!/usr/bin/env bash
# A Windows program run through scripts/wine-run leaves nothing holding the
# output its caller reads (ctest reads it through a pipe, to its end), also
# when it is the first program of its Wine server, which then starts Wine's
# own services for as long as the server lives. Each case runs in a Wine
# server of its own, in a prefix of this test's own.
#   check_wine_streams.sh <Windows build folder> <source folder>
set -uo pipefail
build=$1
wine_run=$2/scripts/wine-run
export WINEPREFIX=$build/wineprefix-streams
export WINEDEBUG=-all
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
[[ -d $WINEPREFIX/drive_c ]] || wineboot -i >/dev/null 2>&1 </dev/null

status=0
# program | its arguments | what its output must carry
cases=(
  "tests/unit_tst_commandline.exe||Totals: "
  "src/tessivo-control.exe|--version|Tessivo Control "
)
for case in "${cases[@]}"; do
  IFS='|' read -r program arguments expected <<<"$case"
  # A server of its own: this program is its first.
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  wineserver -p
  fifo=$work/output
  rm -f "$fifo"
  mkfifo "$fifo"
  cat "$fifo" >"$work/captured" &
  reader=$!
  # shellcheck disable=SC2086 # the arguments are words
  "$wine_run" "$build/$program" $arguments >"$fifo" 2>&1
  ended=$?
  # The program has ended: whatever still holds the pipe keeps its reader waiting.
  holders=$(find /proc/[0-9]*/fd -lname "$fifo" 2>/dev/null | cut -d/ -f3 | sort -u | grep -vx "$reader")
  failed=0
  if [[ -n $holders ]]; then
    echo "FAIL: $program: the output stays open in $(for pid in $holders; do tr '\0' ' ' </proc/"$pid"/cmdline; echo -n '; '; done)"
    failed=1
    kill "$reader" 2>/dev/null
  fi
  wait "$reader"
  if [[ $ended != 0 ]] || ! grep -q "$expected" "$work/captured"; then
    echo "FAIL: $program ended with $ended, its output reads:"
    cat "$work/captured"
    failed=1
  fi
  ((failed)) && status=1 || echo "ok: $program"
done
exit $status
