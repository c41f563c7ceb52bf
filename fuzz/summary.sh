#!/usr/bin/env bash
# Figures of finished campaigns from their logs (fuzz/run.sh writes OUT/fuzz.log):
#   fuzz/summary.sh JOBS OUT...
# Per campaign: executions, wall seconds, executions per second, CPU minutes
# (wall x JOBS), corpus entries, coverage (edges) at the end and at three
# quarters of the time, and findings.
set -euo pipefail
jobs="${1:?jobs per campaign}"
shift
printf '%-10s %12s %7s %8s %8s %6s %6s %6s %8s\n' target execs wall_s exec/s cpu_min corpus cov cov@75% findings
for out in "$@"; do
  log="$out/fuzz.log"
  awk -v jobs="$jobs" -v name="$(basename "$out")" -v findings="$(ls "$out/findings" 2>/dev/null | wc -l)" '
    /^#[0-9]+: cov: / {
      n++; execs[n] = substr($1, 2) + 0; cov[n] = $3; corp[n] = $7
      for (i = 1; i <= NF; i++) if ($i == "time:") t[n] = $(i + 1) + 0
    }
    END {
      if (n == 0) { printf "%-10s no progress lines\n", name; exit }
      q = n; for (i = 1; i <= n; i++) if (t[i] >= 0.75 * t[n]) { q = i; break }
      printf "%-10s %12d %7d %8.0f %8.1f %6d %6d %6d %8d\n", name, execs[n], t[n], execs[n] / t[n],
             t[n] * jobs / 60, corp[n], cov[n], cov[q], findings
    }' "$log"
done
