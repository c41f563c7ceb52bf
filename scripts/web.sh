#!/usr/bin/env bash
# web.sh [--no-simd] [--serve [PORT] | --test]: builds the demo for the
# browser into build-web/ and prints where the site is. The build uses
# WebAssembly SIMD (-msimd128), which every current browser runs.
#   --no-simd  without SIMD, for older browsers; the site goes to build-web/site-nosimd
#   --serve  then serves the site on http://127.0.0.1:PORT/ (default 8000)
#   --test   then runs the browser test (tests/web) in headless Chromium
# The data comes from a native build of the generator: build-web/native, or
# the build named by KESTREL_NATIVE_BUILD (scripts/test.sh passes its own).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${KESTREL_WEB_BUILD:-$root/build-web}"
native="${KESTREL_NATIVE_BUILD:-$out/native}"
simd=ON
werror=OFF
variant=""
action=build
port=8000
while [ "$#" -gt 0 ]; do
    case "$1" in
        --no-simd) simd=OFF; variant="-nosimd" ;;
        --serve) action=serve
                 if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi ;;
        --test) action=test; werror=ON ;;
        *) echo "usage: scripts/web.sh [--no-simd] [--serve [PORT] | --test]" >&2; exit 2 ;;
    esac
    shift
done

lists=("$root/scripts/packages-play.txt" "$root/scripts/packages-web.txt")
[ "$action" = test ] && lists+=("$root/scripts/packages-record.txt" "$root/scripts/packages.txt"
    "$root/scripts/packages-web-test.txt")
"$root/scripts/setup.sh" "${lists[@]}"
jobs="${KESTREL_JOBS:-$(nproc)}"

# The generated data, from the native generator.
if [ ! -f "$native/CMakeCache.txt" ]; then
    mkdir -p "$native"
    cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF \
        -DKESTREL_BENCH=OFF > "$native/configure.log" 2>&1 || { cat "$native/configure.log"; exit 1; }
fi
targets=(kestrel_data)
[ "$action" = test ] && targets+=(kestrel)  # the test compares with the native frames
cmake --build "$native" -j"$jobs" --target "${targets[@]}"

# Debian's emscripten finds its JavaScript modules through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
wasm="$out/wasm$variant"
site="$out/site$variant"
mkdir -p "$wasm"
emcmake cmake -S "$root" -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKESTREL_WEB_DATA="$native/bin/data" -DKESTREL_WEB_SITE_DIR="$site" \
    -DKESTREL_WEB_SIMD="$simd" -DKESTREL_WERROR="$werror" > "$wasm/configure.log" 2>&1 || { cat "$wasm/configure.log"; exit 1; }
cmake --build "$wasm" -j"$jobs"

size() { stat -c %s "$1"; }
gz() { gzip -9c "$1" | wc -c; }
total=0
gzip_total=0
line() { printf '  %-29s %10d bytes, %10d gzipped\n' "$1" "$2" "$3"; }
echo "site: $site"
for file in index.html $(cd "$site" && ls kestrel.*.js kestrel.*.wasm kestrel.*.data); do
    bytes="$(size "$site/$file")"
    packed="$(gz "$site/$file")"
    total=$((total + bytes))
    gzip_total=$((gzip_total + packed))
    line "$file" "$bytes" "$packed"
done
sheets=0
sheets_gzip=0
for file in "$site"/fonts/*.bmp; do
    sheets=$((sheets + $(size "$file")))
    sheets_gzip=$((sheets_gzip + $(size "$file.gz")))
done
line "fonts/ (each size draws 2)" "$sheets" "$sheets_gzip"
line total $((total + sheets)) $((gzip_total + sheets_gzip))
# Browsers that inflate gzip themselves fetch the packed forms; a run at
# 640x480 draws with the two composed sheets.
first=0
for file in index.html $(cd "$site" && ls kestrel.*.js kestrel.*.wasm kestrel.*.data.gz \
                         fonts/font-48.*.bmp.gz fonts/font-48-16px.*.bmp.gz); do
    first=$((first + $(size "$site/$file")))
done
printf '  %-29s %10d bytes at 640x480 from a server that does not compress\n' "first load" "$first"

case "$action" in
    build)
        echo "any static file server can host it, for example: scripts/web.sh${variant:+ --no-simd} --serve" ;;
    serve)
        echo "serving on http://127.0.0.1:$port/ (Ctrl-C ends)"
        exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" ;;
    test)
        cd "$root/tests/web"
        npm ci --no-audit --no-fund --loglevel=error
        KESTREL_SITE="$site" KESTREL_NATIVE="$native/bin/kestrel" node --test web_test.mjs ;;
esac
