#!/usr/bin/env bash
# Draws the soundtrack's spectrogram for the README.
#   scripts/spectrogram.sh [SOUNDTRACK.mp3] [OUTPUT.png]
# Defaults: the generated build/bin/data/sfx/soundtrack.mp3 and docs/spectrogram.png.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
input="${1:-$root/build/bin/data/sfx/soundtrack.mp3}"
output="${2:-$root/docs/spectrogram.png}"
if ! command -v ffmpeg >/dev/null; then
    echo "spectrogram.sh: ffmpeg is needed (Debian package ffmpeg)" >&2
    exit 1
fi
if [ ! -f "$input" ]; then
    echo "spectrogram.sh: no soundtrack at $input (build the project first, or name the file)" >&2
    exit 1
fi
mkdir -p "$(dirname "$output")"
ffmpeg -hide_banner -loglevel error -y -i "$input" \
    -lavfi "showspectrumpic=s=1024x512:legend=1:fscale=log:color=fiery:gain=1.5" \
    -frames:v 1 "$output"
echo "wrote $output"
