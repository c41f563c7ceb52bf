#!/usr/bin/env bash
# check_format.sh [DIR]: checks every tracked C++ file of the git tree at DIR
# (default: this repository) against its .clang-format, without changing any
# file. Prints each place that differs and fails when there is one; takes a few
# seconds. `clang-format-14 -i FILE` fixes a file.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"
files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${#files[@]}" -eq 0 ]; then
    echo "check_format.sh: no C++ files tracked in $root" >&2
    exit 1
fi
if ! clang-format-14 --dry-run -Werror "${files[@]}"; then
    echo "check_format.sh: files differ from .clang-format (clang-format-14 -i FILE)" >&2
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format has them"
