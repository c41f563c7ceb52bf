#!/usr/bin/env bash
# peer_fill.sh [-c CORES] [-n THREADS] [-r ROUNDS] [-t SECONDS]: the fill scene
# through the project's Gouraud-textured 1/z members and through Mesa's
# llvmpipe (OSMesa), opaque and blended, at 640x480 and 1280x800, the two
# programs taking turns on the same pinned cores (a list for taskset -c) at the
# same thread count: on one thread the members draw the faces one by one, on
# more the scene is one render list drawn in tiles (Tiled/ in kestrel_bench,
# KESTREL_FILL_THREADS) and llvmpipe gets LP_NUM_THREADS. Checks that both
# rasterize the same number of pixels (within 0.5%: the two fill rules differ
# along edges), then prints min / median / max of each rate over the rounds and
# the ratio of the medians.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
core=2 threads=1 rounds=5 seconds=1
while getopts "c:n:r:t:" opt; do
    case "$opt" in
        c) core="$OPTARG" ;;
        n) threads="$OPTARG" ;;
        r) rounds="$OPTARG" ;;
        t) seconds="$OPTARG" ;;
        *) echo "usage: $0 [-c CORES] [-n THREADS] [-r ROUNDS] [-t SECONDS]" >&2; exit 2 ;;
    esac
done
"$root/scripts/setup.sh" "$root/scripts/bench-packages.txt"
build="${KESTREL_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF -DKESTREL_DATA=OFF \
    > /dev/null || exit 1
cmake --build "$build" --target kestrel_bench fill_peer_osmesa > /dev/null
scene="$root/bench/fill-scene.txt"
pin=(taskset -c "$core")

family=Affine
[ "$threads" -gt 1 ] && family=Tiled
ours() {  # ours MEMBER W H: "rate pixels"
    # CSV: the counters in full (the console rounds them to "1.1k" above 1100).
    KESTREL_FILL_THREADS="$threads" "${pin[@]}" "$build/bin/kestrel_bench" \
        --benchmark_filter="^$family/$1/$2/$3/" --benchmark_min_time="$seconds" \
        --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) column[$i] = i }
                 /manual_time/ { r = $column["\"Mpix_per_s\""]; p = $column["\"pixels\""] }
                 END { printf "%s %d\n", r, p }'
}
peer() {  # peer MODE W H: "rate pixels"
    LP_NUM_THREADS="$threads" "${pin[@]}" "$build/bin/fill_peer_osmesa" "$scene" "$2" "$3" "$1" "$seconds" |
        awk -F= '/^pixels=/ { p = $2 } /^Mpix_per_s=/ { r = $2 } END { print r, p }'
}
stats() {  # min median max of the arguments
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%.1f %.1f %.1f\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

status=0
echo "threads: $threads on cores $core"
printf '%-10s %-7s %-26s %-26s %s\n' size mode "kestrel Mpix/s min/med/max" "llvmpipe Mpix/s min/med/max" "ratio of medians"
for size in 640x480 1280x800; do
    w="${size%x*}" h="${size#*x}"
    for mode in opaque blend; do
        member=DrawGouraudTexturedTriangleInvZ
        [ "$mode" = blend ] && member=DrawGouraudTexturedTriangleAlphaInvZ
        ours_rates=() peer_rates=()
        for ((i = 0; i < rounds; ++i)); do
            read -r rate ours_pixels < <(ours "$member" "$w" "$h")
            ours_rates+=("$rate")
            read -r rate peer_pixels < <(peer "$mode" "$w" "$h")
            peer_rates+=("$rate")
        done
        if ! awk -v a="$ours_pixels" -v b="$peer_pixels" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(b > 0 && d <= 0.005 * b) }'; then
            echo "$size $mode: pixel counts differ: kestrel $ours_pixels, llvmpipe $peer_pixels" >&2
            status=1
            continue
        fi
        read -r omin omed omax < <(stats "${ours_rates[@]}")
        read -r pmin pmed pmax < <(stats "${peer_rates[@]}")
        printf '%-10s %-7s %-26s %-26s %.2f x   (pixels %s / %s)\n' "$size" "$mode" "$omin / $omed / $omax" \
            "$pmin / $pmed / $pmax" "$(awk -v a="$omed" -v b="$pmed" 'BEGIN { print a / b }')" "$ours_pixels" "$peer_pixels"
    done
done
exit "$status"
