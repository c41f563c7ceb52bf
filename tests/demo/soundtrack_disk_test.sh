#!/usr/bin/env bash
# The soundtrack through SDL's disk audio driver, with the real SDL back end
# in a virtual X server: the samples it writes are not silent. With -ns no
# audio device is opened at all, so nothing is written.
set -u
program="$1"
data="$2"
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
    echo "xvfb-run or xauth missing: skipped"
    exit 77
fi
if [ ! -f "$data/sfx/soundtrack.mp3" ]; then
    echo "no generated soundtrack in $data: skipped"
    exit 77
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0

run() {  # file, options...
    local file="$1"
    shift
    SDL_NO_SIGNAL_HANDLERS=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$file" \
        xvfb-run -a timeout -s KILL 120 "$program" -w -data="$data" "$@" 2>&1
}

# 240 frames: six seconds at the 25 ms pace.
out="$(run "$tmp/sound.raw" -frames=240)"
rc=$?
echo "sound run: rc=$rc; $out"
if [ "$rc" -ne 0 ]; then
    echo "FAIL: exit code $rc"
    status=1
fi
if [ ! -s "$tmp/sound.raw" ]; then
    echo "FAIL: the disk driver wrote nothing"
    status=1
else
    # Signed 16-bit samples; the loudest one must stand well above silence.
    peak="$(od -An -v -t d2 -w2 "$tmp/sound.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')"
    bytes="$(stat -c %s "$tmp/sound.raw")"
    echo "wrote $bytes bytes, peak sample $peak"
    if [ "$peak" -lt 1000 ]; then
        echo "FAIL: the written samples are silent (peak $peak)"
        status=1
    fi
fi

out="$(run "$tmp/nosound.raw" -ns -frames=40)"
rc=$?
echo "-ns run: rc=$rc; $out"
if [ "$rc" -ne 0 ]; then
    echo "FAIL: -ns exit code $rc"
    status=1
fi
if [ -e "$tmp/nosound.raw" ]; then
    echo "FAIL: with -ns an audio device was opened"
    status=1
fi
exit $status
