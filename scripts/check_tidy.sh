#!/usr/bin/env bash
# check_tidy.sh BUILD [BASE]: clang-tidy-14 with the tree's .clang-tidy
# (warnings are errors there) over the C++ files changed since BASE, read
# through BUILD's compile_commands.json. Fails on any finding.
#
# Changed files rather than the whole tree: on two cores (taskset -c 0,1 of a
# busy shared machine) src/ alone took 5.6 minutes and src/, tools/ and bench/
# 16; each test file costs several times more (the GoogleTest headers), so the
# whole tree would take well over half an hour, and test.sh has to stay well
# inside CI's half hour. A change touches fewer files: 32 took 15 minutes there.
#
# The files are those changed since the merge base of HEAD with BASE (or with
# KESTREL_TIDY_BASE), by default with main or origin/main. Uncommitted changes
# count too. A changed header is
# checked through the first file of the build that includes it by name.
# On main itself, and without any base, every file under src/ is checked (a
# minute on 15 cores). Files outside the build (the fuzz targets in a build without them)
# are left out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?usage: check_tidy.sh BUILD [BASE]}" && pwd)"
db="$build/compile_commands.json"
[ -f "$db" ] || { echo "check_tidy.sh: no $db" >&2; exit 1; }
cd "$root"

base="${2:-${KESTREL_TIDY_BASE:-}}"
if [ -n "$base" ]; then
    base="$(git merge-base HEAD "$base")"
else
    for ref in main origin/main; do
        if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
            base="$(git merge-base HEAD "$ref")"
            break
        fi
    done
    # On main itself (as in CI's clean clone) there is no change to look at:
    # the engine's sources are checked whole.
    if [ "$base" = "$(git rev-parse HEAD)" ]; then base=""; fi
fi

# The translation units of the build, one absolute path a line.
units="$(python3 -c 'import json, sys
for entry in json.load(open(sys.argv[1])): print(entry["file"])' "$db" | sort -u)"

selected=()
if [ -z "$base" ]; then
    echo "tidy: no change against main; checking every file under src/"
    while IFS= read -r unit; do selected+=("$unit"); done < <(grep "^$root/src/" <<<"$units" || true)
else
    changed="$(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h' | sort -u)"
    while IFS= read -r file; do
        [ -n "$file" ] || continue
        case "$file" in
            *.cpp) grep -qxF "$root/$file" <<<"$units" && selected+=("$root/$file") ;;
            *.h)
                name="$(basename "$file")"
                while IFS= read -r unit; do
                    if grep -qE "^#include \"([^\"]*/)?${name//./\\.}\"" "$unit"; then
                        selected+=("$unit")
                        break
                    fi
                done <<<"$units"
                ;;
        esac
    done <<<"$changed"
fi

if [ "${#selected[@]}" -eq 0 ]; then
    echo "tidy: no changed C++ file in the build since ${base:0:12}"
    exit 0
fi
mapfile -t selected < <(printf '%s\n' "${selected[@]}" | sort -u)
echo "tidy: ${#selected[@]} translation units${base:+, for the files changed since ${base:0:12}}"
# run-clang-tidy takes regular expressions: each path anchored and escaped.
patterns=()
for unit in "${selected[@]}"; do patterns+=("^$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$unit")\$"); done
# Its "N warnings generated" lines count the system headers' suppressed ones.
run-clang-tidy-14 -p "$build" -j "${TIDY_JOBS:-$(nproc)}" -quiet "${patterns[@]}" \
    2> >(grep -v ' warnings\? generated\.$' >&2)
