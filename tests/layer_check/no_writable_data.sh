#!/usr/bin/env bash
# no_writable_data.sh LIBRARY...: the libraries hold no writable data of their
# own (nm's B, b, D, d, and the u and V of inline and template variables),
# outside .data.rel.ro, where constant tables of pointers live. What they
# draw into or work in is handed to them by whoever owns it.
set -euo pipefail
found=0
for library in "$@"; do
    writable="$(nm -f sysv --defined-only "$library" 2>/dev/null | c++filt |
        awk -F'|' '{ gsub(/ /, "", $3); gsub(/ /, "", $7) }
            $3 ~ /^[BbDduV]$/ && $7 !~ /^\.data\.rel\.ro/ { gsub(/ +$/, "", $1); print $1 " (" $7 ")" }')"
    if [ -n "$writable" ]; then
        echo "writable data in $(basename "$library"):"
        echo "$writable"
        found=1
    fi
done
[ "$found" -eq 0 ] && echo "no writable data in: $(for l in "$@"; do basename "$l"; done | tr '\n' ' ')"
exit "$found"
