#!/usr/bin/env bash
# Installs what is missing, builds the program and its data (no tests, no
# benchmarks) and plays the demo. Arguments go to the program (for example
# -w -resolution=800x600, or -headless). KESTREL_BUILD_DIR names the build
# directory (default build/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="${KESTREL_BUILD_DIR:-$root/build}"
mkdir -p "$(dirname "$build")"
"$root/scripts/build.sh" "$build" g++ -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF \
    -DKESTREL_BENCH=OFF -DKESTREL_DATA=ON -- kestrel kestrel_data
exec "$build/bin/kestrel" "$@"
