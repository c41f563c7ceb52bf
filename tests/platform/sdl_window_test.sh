#!/usr/bin/env bash
# The real SDL back end in a virtual X server: the window's client area is the
# picture size, centred on the 1280 x 1024 screen, and -frames ends the run
# with exit code 0. "-w" and "-ns" keep every message box away (a box would
# wait for ever for a click). -noreset: the server must not reset between the
# windows of one test, when its last client has gone.
set -u
program="$1"
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
    echo "xvfb-run or xauth missing: skipped"
    exit 77
fi
# In a sanitizer build: the X11, GL and D-Bus libraries keep some memory until
# exit, which is theirs to keep; leak checks stay on in every other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
status=0
# options | expected client area | expected position
while IFS='|' read -r options size position; do
    out="$(SDL_NO_SIGNAL_HANDLERS=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        timeout -s KILL 60 "$program" -w -ns -frames=30 -verbose $options 2>&1)"
    rc=$?
    echo "$options: rc=$rc; $out"
    if [ "$rc" -ne 0 ]; then
        echo "FAIL: $options: exit code $rc"
        status=1
    fi
    if ! grep -q "SDL video driver x11, windowed, client area $size at $position" <<<"$out"; then
        echo "FAIL: $options: expected client area $size at $position"
        status=1
    fi
done <<'CASES'
|640x480|(320, 272)
-resolution=800x600|800x600|(240, 212)
CASES
# The back end's own window tests (they skip outside Xvfb).
tests="$(dirname "$program")/platform_tests"
out="$(KESTREL_XVFB_TEST=1 SDL_NO_SIGNAL_HANDLERS=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    timeout -s KILL 120 "$tests" --gtest_filter='SdlWindow.*' 2>&1)"
rc=$?
echo "$out" | tail -n 15
if [ "$rc" -ne 0 ] || ! grep -q "PASSED" <<<"$out"; then
    echo "FAIL: SdlWindow tests (exit code $rc)"
    status=1
fi
exit $status
