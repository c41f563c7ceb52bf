#!/usr/bin/env bash
# setup.sh [LIST...]: installs the Debian packages of the lists (default
# scripts/packages-play.txt, packages-record.txt and packages.txt: everything
# the build and the tests need) that are not installed yet; does nothing (and touches no
# package list) when all are there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
[ "$#" -gt 0 ] || set -- "$here/packages-play.txt" "$here/packages-record.txt" "$here/packages.txt"

missing=()
for list in "$@"; do
    while read -r package; do
        package="${package%%#*}"
        package="$(echo "$package" | tr -d '[:space:]')"
        [ -n "$package" ] || continue
        status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
        [ "$status" = "installed" ] || missing+=("$package")
    done < "$list"
done

if [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
