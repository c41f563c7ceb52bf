#!/usr/bin/env bash
# wide_symbols_test.sh LIBRARY: the AVX2 copy of the rasterizers
# (textured_affine_wide.cpp) must not give AVX instructions to a function of
# external linkage outside namespace raster::avx2. Such a function (an inline
# one from a shared header, say) could be the one copy the linker keeps for
# the whole program, and stop it on a CPU without AVX2. Copies of shared
# inline functions compiled for the base instruction set are fine.
set -euo pipefail
library="$(realpath "$1")"
member="textured_affine_wide.cpp.o"
if ! ar t "$library" | grep -qx "$member"; then
    echo "no $member in $library (not an x86-64 build)"
    exit 77
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && ar x "$library" "$member")
object="$scratch/$member"
# Code symbols of external linkage (nm's T and W), demangled.
nm -C --defined-only "$object" | awk '$2 == "T" || $2 == "W" { $1 = ""; $2 = ""; sub(/^  /, ""); print }' \
    > "$scratch/external"
# A name that mentions raster::avx2 (a function of it, or one made for its
# types) exists in this file only.
inside="$(grep -c 'raster::avx2::' "$scratch/external" || true)"
if [ "$inside" -eq 0 ]; then
    echo "no raster::avx2 code in $member"
    exit 1
fi
# The functions with AVX instructions (a v-prefixed mnemonic or a ymm register).
objdump -d -C --no-show-raw-insn "$object" | awk '
    /^[0-9a-f]+ <.*>:$/ { name = substr($0, index($0, "<") + 1); sub(/>:$/, "", name); next }
    NF > 1 && ($2 ~ /^v/ || /%ymm/) { print name }' | sort -u > "$scratch/avx"
outside="$(grep -v 'raster::avx2::' "$scratch/external" | sort -u | comm -12 - "$scratch/avx" || true)"
if [ -n "$outside" ]; then
    echo "functions of external linkage outside raster::avx2 with AVX code in $member:"
    echo "$outside"
    exit 1
fi
echo "$member: $inside functions of raster::avx2; no other external function has AVX code"
