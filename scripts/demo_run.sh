# demo_run.sh: sourced by the scripts that play the whole demo headless
# (pop_check.sh, contact_sheet.sh, readme_pictures.sh, size_sheet.sh). With
# root, build and data set and the exit code for a missing piece in `cannot`,
# checks that the program, its data and the tools named as arguments are
# there, and gives `kestrel`, a scratch directory `work` (removed on exit) and
# TimelineFrames NAME, a frame count of the data generator's timeline.
kestrel="$build/bin/kestrel"
[ -x "$kestrel" ] || { echo "no program at $kestrel; build first" >&2; exit "$cannot"; }
[ -d "$data" ] || { echo "no data at $data; build with the data generator" >&2; exit "$cannot"; }
for tool in "$@"; do
    command -v "$tool" > /dev/null || { echo "$tool is needed (Debian package $tool)" >&2; exit "$cannot"; }
done
# The program takes its options as blank-separated words.
case "$data" in *" "*) echo "the data path must not contain blanks: $data" >&2; exit 1 ;; esac

work="$(mktemp -d /tmp/kestrel-run.XXXXXX)"
trap 'rm -rf "$work"' EXIT

TimelineFrames() {
    sed -n "s/.*$1 = \([0-9]*\);.*/\1/p" "$root/tools/datagen/timeline.h"
}
