#!/usr/bin/env bash
# build.sh DIR COMPILER [cmake options...] [-- targets...]: configures DIR with
# COMPILER (g++ or clang++-14) and builds the targets named after "--", or
# everything.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"
cxx="$2"
shift 2
options=()
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    options+=("$1")
    shift
done
[ "$#" -gt 0 ] && shift  # the "--"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
case "$cxx" in
    clang++*) cc="${cxx/clang++/clang}" ;;
    g++*) cc="${cxx/g++/gcc}" ;;
    *) cc=cc ;;
esac
mkdir -p "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    "${options[@]}" > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" "${targets[@]}"
