#!/usr/bin/env bash
# Installs what is missing, builds everything and plays the demo. Arguments go
# to the program (for example -w -resolution=800x600, or -headless).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="${KESTREL_BUILD_DIR:-$root/build}"
mkdir -p "$(dirname "$build")"
"$root/scripts/build.sh" "$build" g++ -DCMAKE_BUILD_TYPE=Release
exec "$build/bin/kestrel" "$@"
