#!/usr/bin/env bash
# performance_tables.sh [-c CORES] [-r ROUNDS] [--web]: measures the figures of
# docs/performance.md and rewrites its tables (the part between the
# "<!-- tables -->" and "<!-- end of tables -->" lines), each with the date,
# the machine and the command that made it. CORES is a list for taskset -c
# (default 2-9); one-thread runs take its first core, an N-thread run its first
# N cores, and a thread count larger than the list is left out.
#   - the whole demo (-bench) on both engine paths at 640x480 and 1280x800,
#     the paths taking turns on one pinned core, and its stages;
#   - the whole demo at 1, 2, 4 and 8 threads at 640x480, 1280x800, 1920x1080
#     and 3840x2160 (one round each: 3840x2160 on one thread alone takes
#     about two minutes);
#   - the fill scene beside Mesa's llvmpipe (bench/peer_fill.sh) on one thread
#     and on as many as the list has, up to 8;
#   - the blur beside a plain copy of the frame (kestrel_geometry_bench);
#   - a recording of the whole demo (-record) on two cores;
#   - with --web: the sizes of the browser site (kestrel.HASH.js/.wasm/.data
#     and the font sheets in fonts/), with and without SIMD, and its frame
#     times in headless Chromium (tests/web/bench.mjs, once scripts/web.sh
#     --test has installed the browser test's packages). Without --web the
#     previous browser tables are kept as they were.
# Takes about a quarter of an hour on five cores (with --web, the browser
# builds too); not part of the test run. KESTREL_PERF_BUILD names its build directory (default
# build-perf/); the fill bench and the site use their own (bench/peer_fill.sh,
# scripts/web.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores=2-9 rounds=3 web=0
while [ "$#" -gt 0 ]; do
    case "$1" in
        -c) cores="$2"; shift ;;
        -r) rounds="$2"; shift ;;
        --web) web=1 ;;
        *) echo "usage: $0 [-c CORES] [-r ROUNDS] [--web]" >&2; exit 2 ;;
    esac
    shift
done
doc="$root/docs/performance.md"
build="${KESTREL_PERF_BUILD:-$root/build-perf}"
"$root/scripts/setup.sh" "$root/scripts/packages-play.txt" "$root/scripts/packages.txt"
"$root/scripts/build.sh" "$build" g++ -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF \
    -DKESTREL_BENCH=ON -DKESTREL_DATA=ON -- kestrel kestrel_data kestrel_geometry_bench >/dev/null
# The list's cores in order: "10-12,14" gives 10 11 12 14.
mapfile -t core_list < <(tr ',' '\n' <<<"$cores" |
    awk -F- '{ last = (NF > 1 ? $2 : $1); for (c = $1; c <= last; ++c) print c }')
first_cores() { local IFS=,; echo "${core_list[*]:0:$1}"; }
core="${core_list[0]}"
pin=(taskset -c "$core")
kestrel="$build/bin/kestrel"
today="$(date -u +%Y-%m-%d)"
cpu="$(lscpu | sed -n 's/^Model name: *//p' | head -n 1)"
load="$(cut -d' ' -f1-3 /proc/loadavg)"
machine="$cpu, $(nproc) cores, load average $load at the start (a shared machine: other work ran beside it)"
tables="$(mktemp)"
trap 'rm -f "$tables"' EXIT

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# bench_mean OUTPUT SERIES SCOPE: the mean_ms column of that row, or "-".
bench_mean() {
    awk -v s="$2" -v c="$3" '$1 == s && $2 == c { m = $4 } END { print (m == "" ? "-" : m) }' <<<"$1"
}

{
    echo "Measured on $today: $machine."
    echo
    echo "### The whole demo"
    echo
    echo "\`$(basename "$0") -c $cores -r $rounds\`: for each size, $rounds rounds of"
    echo "\`taskset -c $core kestrel -bench -resolution=WxH\`, then the same with \`-scalar\`, in turns;"
    echo "the medians of the rounds, and the median of the rounds' ratios."
    echo
    echo "| size | fast path fps | scalar path fps | fast / scalar |"
    echo "|---|---|---|---|"
} >>"$tables"
declare -A stage_fast stage_scalar
for size in 640x480 1280x800; do
    fast_fps=() scalar_fps=() ratios=()
    for ((i = 0; i < rounds; ++i)); do
        fast="$("${pin[@]}" "$kestrel" -bench -resolution="$size")"
        scalar="$("${pin[@]}" "$kestrel" -bench -resolution="$size" -scalar)"
        f="$(bench_mean "$fast" frame all)" s="$(bench_mean "$scalar" frame all)"
        fast_fps+=("$(awk -v m="$f" 'BEGIN { print 1000 / m }')")
        scalar_fps+=("$(awk -v m="$s" 'BEGIN { print 1000 / m }')")
        ratios+=("$(awk -v a="$f" -v b="$s" 'BEGIN { print b / a }')")
    done
    printf '| %s | %.0f | %.0f | %.2f |\n' "$size" "$(median "${fast_fps[@]}")" \
        "$(median "${scalar_fps[@]}")" "$(median "${ratios[@]}")" >>"$tables"
    for row in "frame all" "transform_lighting all" "rasterization all" "blur scene_B" "text all"; do
        stage_fast["$size $row"]="$(bench_mean "$fast" $row)"
        stage_scalar["$size $row"]="$(bench_mean "$scalar" $row)"
    done
done
{
    echo
    echo "### Stages"
    echo
    echo "Mean milliseconds a frame in the last round above (the blur runs in scene B only, so"
    echo "its mean is over scene B's frames; a stage's mean is over the frames in which it ran)."
    echo
    echo "| stage | 640x480 fast | 640x480 scalar | 1280x800 fast | 1280x800 scalar |"
    echo "|---|---|---|---|---|"
    for row in "frame all" "transform_lighting all" "rasterization all" "blur scene_B" "text all"; do
        printf '| %s | %s | %s | %s | %s |\n' "${row% *}" "${stage_fast["640x480 $row"]}" \
            "${stage_scalar["640x480 $row"]}" "${stage_fast["1280x800 $row"]}" \
            "${stage_scalar["1280x800 $row"]}"
    done
} >>"$tables"
thread_counts=()
for n in 1 2 4 8; do [ "$n" -le "${#core_list[@]}" ] && thread_counts+=("$n"); done
{
    echo
    echo "### Threads"
    echo
    echo "One round each of \`taskset -c CORES kestrel -bench -size=WxH -threads=N\`, N threads on the"
    echo "first N of cores $cores (one core a thread), fast path: frames a second of the whole demo, the"
    echo "speed-up over one thread, and mean rasterization milliseconds a frame."
    for n in 1 2 4 8; do
        [ "$n" -gt "${#core_list[@]}" ] && echo "$n threads left out: the run had ${#core_list[@]} cores."
    done
    echo
    echo "| size | threads | fps | speed-up | raster ms |"
    echo "|---|---|---|---|---|"
    for size in 640x480 1280x800 1920x1080 3840x2160; do
        one=""
        for n in "${thread_counts[@]}"; do
            out="$(taskset -c "$(first_cores "$n")" "$kestrel" -bench -size="$size" -threads="$n")"
            f="$(bench_mean "$out" frame all)" r="$(bench_mean "$out" rasterization all)"
            [ -z "$one" ] && one="$f"
            awk -v s="$size" -v n="$n" -v f="$f" -v o="$one" -v r="$r" \
                'BEGIN { printf "| %s | %d | %.0f | %.2f | %s |\n", s, n, 1000 / f, o / f, r }'
        done
    done
    echo
    echo "### Fill rate beside Mesa's llvmpipe"
    echo
    echo "\`bench/peer_fill.sh -c $core -r $rounds\`: the fill scene (Gouraud-textured 1/z triangles)"
    echo "through the project's rasterizer and through llvmpipe on one thread, taking turns on core $core."
    echo
    echo '```'
    "$root/bench/peer_fill.sh" -c "$core" -r "$rounds"
    echo '```'
    many="${thread_counts[-1]}"
    if [ "$many" -gt 1 ]; then
        echo
        echo "\`bench/peer_fill.sh -c $(first_cores "$many") -n $many -r $rounds\`: the same on $many threads"
        echo "(the scene drawn in tiles; llvmpipe with LP_NUM_THREADS=$many)."
        echo
        echo '```'
        "$root/bench/peer_fill.sh" -c "$(first_cores "$many")" -n "$many" -r "$rounds"
        echo '```'
    fi
    echo
    echo "### Blur beside a plain copy"
    echo
    echo "\`taskset -c $core kestrel_geometry_bench --benchmark_filter='^(PlainCopy|Blur)/'\`: the in-place"
    echo "blur of a whole frame beside a plain copy of it, the bound set by memory."
    echo
    echo "| size | copy us | blur scalar us | blur SSE2 us | blur AVX2 us | AVX2 blur / copy |"
    echo "|---|---|---|---|---|---|"
    "${pin[@]}" "$build/bin/kestrel_geometry_bench" --benchmark_filter='^(PlainCopy|Blur)/' \
        --benchmark_format=csv 2>/dev/null |
        awk -F, '/^"(PlainCopy|Blur)\// { gsub(/"/, "", $1); n = split($1, p, "/");
                 size = p[n - 1] "x" p[n]; key = (p[1] == "PlainCopy" ? "copy" : p[2]);
                 t[size, key] = $4; sizes[size] = 1 }
                 END { for (s in sizes) printf "| %s | %.1f | %.1f | %.1f | %.1f | %.2f |\n", s,
                       t[s, "copy"], t[s, "scalar"], t[s, "sse2"], t[s, "avx2"], t[s, "avx2"] / t[s, "copy"] }' |
        sort -t'|' -k2 -g
    echo
    echo "### Recording"
    echo
    pair="$(first_cores 2)"
    video="$(mktemp -u --suffix=.mp4)"
    start="$(date +%s.%N)"
    taskset -c "$pair" "$kestrel" -record="$video" 2>/dev/null >/dev/null
    end="$(date +%s.%N)"
    echo "\`taskset -c $pair kestrel -record=kestrel.mp4\`: the whole demo at the default 1920x1440,"
    printf 'two cores shared by the program and ffmpeg: %.0f s, a file of %.0f MB.\n' \
        "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
        "$(awk -v n="$(stat -c %s "$video")" 'BEGIN { print n / 1e6 }')"
    rm -f "$video"
} >>"$tables"

if [ "$web" -eq 1 ]; then
    web_build="${KESTREL_WEB_BUILD:-$root/build-web}"
    "$root/scripts/web.sh" >/dev/null
    "$root/scripts/web.sh" --no-simd >/dev/null
    {
        echo
        echo "### The browser site"
        echo
        echo "\`scripts/web.sh\` and \`scripts/web.sh --no-simd\` (emscripten $(emcc --version | head -n 1 | grep -oE '[0-9]+\.[0-9]+\.[0-9]+')):"
        echo "bytes of each file, and with \`gzip -9\` as a server may send them."
        echo
        echo "| file | bytes | gzip -9 | without SIMD |"
        echo "|---|---|---|---|"
        total=0 gz_total=0 plain_total=0
        # The names carry hashes of the contents (kestrel.HASH.wasm): found by pattern.
        bytes_of() { cat "$@" | wc -c; }
        for pattern in 'kestrel.*.wasm' 'kestrel.*.data' 'kestrel.*.js' index.html 'fonts/*.bmp'; do
            files=$(cd "$web_build/site" && ls $pattern)
            plain_files=$(cd "$web_build/site-nosimd" && ls $pattern)
            bytes="$(cd "$web_build/site" && bytes_of $files)"
            gz="$(cd "$web_build/site" && cat $files | gzip -9 -c | wc -c)"
            plain="$(cd "$web_build/site-nosimd" && bytes_of $plain_files)"
            total=$((total + bytes)) gz_total=$((gz_total + gz)) plain_total=$((plain_total + plain))
            printf '| `%s` | %s | %s | %s |\n' "$pattern" "$bytes" "$gz" "$plain"
        done
        printf '| total | %s | %s | %s |\n' "$total" "$gz_total" "$plain_total"
        if [ -d "$root/tests/web/node_modules" ]; then
            echo
            echo "Frame times in headless Chromium: \`taskset -c $pair node bench.mjs --resolution WxH\` in \`tests/web\`"
            echo "(the page with \`?bench\`, frames 1 to 2300), mean milliseconds a frame:"
            echo
            echo '```'
            for size in 640x480 1280x800; do
                echo "$size:"
                (cd "$root/tests/web" && taskset -c "$pair" node bench.mjs --site "$web_build/site" --resolution "$size") |
                    grep -E '^(bench:|series|frame )'
            done
            echo '```'
        fi
    } >>"$tables"
else
    # Keep the browser tables of the last run with --web, saying so once.
    note="(Kept from the last run with \`--web\`: this run did not rebuild the site.)"
    awk -v note="$note" '
        /^### The browser site$/ { keep = 1; print ""; print; print ""; print note; next }
        /^<!-- end of tables -->$/ { keep = 0 }
        keep && $0 != note && !(blank && $0 == "") { print }
        keep && $0 != note { blank = ($0 == "") }
    ' "$doc" >>"$tables"
fi

# The tables replace the old ones; the prose around them stays.
awk -v tables="$tables" '
    /^<!-- end of tables -->$/ { skip = 0 }
    !skip { print }
    /^<!-- tables -->$/ { while ((getline line < tables) > 0) print line; skip = 1 }
' "$doc" >"$doc.new"
mv "$doc.new" "$doc"
echo "performance_tables.sh: $doc rewritten"
