#!/usr/bin/env bash
# The table of environment settings in docs/testing.md names exactly the
# variables that the scripts, the browser test and the test programs read:
# each "$NAME" or "${NAME" of a shell script (upper case: lower-case names are
# the scripts' own), each process.env.NAME of a node script and each
# getenv("NAME") under tests/, bench/, fuzz/ and tools/. The shell's own
# variables are left out.
set -euo pipefail
root="${1:?usage: settings_table_test.sh SOURCE_DIR}"
cd "$root"
doc=docs/testing.md
own_of_the_shell='^(BASH_SOURCE|OPTARG|SECONDS|PATH|HOME|PWD|NF|NR)$'

shell_files="$(find scripts bench fuzz tests .ci -path '*/node_modules' -prune -o \
    -type f \( -name '*.sh' -o -path .ci/run \) -print | sort)"
node_files="$(find tests/web -path '*/node_modules' -prune -o -type f -name '*.mjs' -print)"
cpp_files="$(find tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \))"

read_names="$(
    {
        # Comment lines say what a variable does; they do not read it.
        grep -hv '^[[:space:]]*#' $shell_files | grep -oE '\$\{?[A-Z][A-Z0-9_]*' | tr -d '${' || true
        grep -hoE 'process\.env\.[A-Z][A-Z0-9_]*' $node_files | sed 's/process\.env\.//' || true
        grep -hoE 'getenv\("[A-Z][A-Z0-9_]*"\)' $cpp_files | sed -E 's/getenv\("(.*)"\)/\1/' || true
    } | grep -vE "$own_of_the_shell" | sort -u
)"
# The first cell of each row of the table under "## Environment settings".
table_names="$(
    awk '/^## / { in_table = ($0 == "## Environment settings") } in_table && /^\| `/' "$doc" |
        cut -d'|' -f2 | grep -oE '`[A-Z][A-Z0-9_]*`' | tr -d '`' | sort -u
)"
[ -n "$table_names" ] || { echo "FAIL: no table under \"## Environment settings\" in $doc"; exit 1; }

status=0
missing="$(comm -23 <(echo "$read_names") <(echo "$table_names"))"
stale="$(comm -13 <(echo "$read_names") <(echo "$table_names"))"
if [ -n "$missing" ]; then
    echo "FAIL: read but not in the table of $doc:" $missing
    status=1
fi
if [ -n "$stale" ]; then
    echo "FAIL: in the table of $doc but read by nothing:" $stale
    status=1
fi
[ "$status" -eq 0 ] && echo "ok: $(echo "$table_names" | wc -l) settings, each read and each in the table"
exit "$status"
