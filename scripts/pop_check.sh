#!/usr/bin/env bash
# pop_check.sh [BUILD_DIR [DATA_DIR]]: plays the whole demo headless at 320x240 and looks
# for pops: frames that change from the one before many times more than the
# frames around them do. Scene B's first frame and its first corner-points
# frame are cuts and may. Prints each frame's change where it finds a pop and
# fails then. Needs the built program, its generated data, ffmpeg and
# python3, without which it exits 77 (skipped); takes about 15 seconds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
data="${2:-$build/bin/data}"
cannot=77
# shellcheck source=demo_run.sh
source "$root/scripts/demo_run.sh" ffmpeg python3

# The cuts: the frames (from 1) that follow scene A and scene B's 1801st frame.
scene_a=$(TimelineFrames kSceneAFrames)
cuts="$((scene_a + 1)) $((scene_a + $(TimelineFrames kCornerPointsStart) + 1))"

"$kestrel" -headless -w -ns -resolution=320x240 -data="$data" -record="$work/demo.mp4" \
    -record-scale=1 > "$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }
# The mean absolute change of each plane from the frame before, 0 to 255.
ffmpeg -hide_banner -loglevel error -i "$work/demo.mp4" -vf \
    "tblend=all_mode=difference,signalstats,metadata=print:file=$work/stats.txt" -f null -

python3 - "$work/stats.txt" "$cuts" <<'PY'
import re
import sys

stats, cuts = sys.argv[1], {int(c) for c in sys.argv[2].split()}
change = []
for line in open(stats):
    m = re.match(r"lavfi\.signalstats\.(YAVG|UAVG|VAVG)=([0-9.]+)", line)
    if not m:
        continue
    if m.group(1) == "YAVG":
        change.append(0.0)
    change[-1] += float(m.group(2))
# tblend's first output compares video frames 0 and 1: demo frames 1 and 2.
by_frame = {i + 2: c for i, c in enumerate(change)}

WINDOW = 6      # frames on each side
RATIO = 5.0     # a pop changes this many times more than the busiest neighbour
FLOOR = 1.5     # and by at least this much (sum of the three planes' means)
pops = []
for frame, c in by_frame.items():
    around = [by_frame.get(frame + d) for d in range(-WINDOW, WINDOW + 1) if d != 0]
    around = sorted(a for a in around if a is not None)
    if not around:
        continue
    # The busiest neighbours but one: a pop's own echo on the next frame does not hide it.
    reference = around[-2] if len(around) > 1 else around[-1]
    if c > FLOOR and c > RATIO * max(reference, 0.05):
        pops.append((frame, c, reference))
unexpected = [p for p in pops if p[0] not in cuts]
for frame, c, reference in pops:
    kind = "cut" if frame in cuts else "POP"
    print(f"{kind} frame {frame}: change {c:.2f}, neighbours up to {reference:.2f}")
print(f"{len(by_frame) + 1} frames, {len(unexpected)} pops besides the cuts at {sorted(cuts)}")
sys.exit(1 if unexpected else 0)
PY
