#!/usr/bin/env bash
# Installs what building and playing need (scripts/packages-play.txt, and
# ffmpeg for -record=), builds the program and its data (no tests, no
# benchmarks) and plays the demo. Arguments go to the program (for example
# -w -resolution=800x600, or -record=kestrel.mp4). KESTREL_BUILD_DIR names the
# build directory (default build/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lists=("$root/scripts/packages-play.txt")
for arg in "$@"; do
    case "$arg" in -record=*) lists+=("$root/scripts/packages-record.txt") ;; esac
done
"$root/scripts/setup.sh" "${lists[@]}"
build="${KESTREL_BUILD_DIR:-$root/build}"
mkdir -p "$(dirname "$build")"
"$root/scripts/build.sh" "$build" g++ -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF \
    -DKESTREL_BENCH=OFF -DKESTREL_DATA=ON -- kestrel kestrel_data
status=0
"$build/bin/kestrel" "$@" || status=$?
if [ "$status" -eq 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<ADVICE
play.sh: there is no display here to show the demo on. To watch it anyway:
  scripts/play.sh -record=kestrel.mp4
      the whole demo as an MP4 video with its music, to copy and play elsewhere
  xvfb-run -a $build/bin/kestrel -w -ns -shot=2000:f2000.png
      plays it on a virtual screen (Debian packages xvfb and xauth), keeping frames
ADVICE
fi
exit "$status"
