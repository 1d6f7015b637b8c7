#!/usr/bin/env bash
# Runs README.md's main command exactly as written, in a fresh folder that looks like a checkout
# with its build, then reads the stream it left with wenxdump, as the README says.
# Arguments: the build folder and the source folder.
set -euo pipefail
build=$1
source=$2
command=$(grep -m1 '^    build/bin/wenxprint ' "$source/README.md" | sed 's/^    //')
[ -n "$command" ] || { echo "README.md has no main command line"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
ln -s "$source/host" "$work/host"
cd "$work"
echo "+ $command"
eval "$command"
out=$(echo "$command" | sed -n 's/.*--out \([^ ]*\).*/\1/p')
build/bin/wenxdump --check "$out"
summary=$(build/bin/wenxdump --summary "$out")
echo "$summary"
pages=$(echo "$summary" | grep -c '^  page ')
[ "$pages" -ge 3 ] || { echo "expected several pages, got $pages"; exit 1; }
# Opcodes 17-18 are paths, 80-87 text.
echo "$summary" | grep -Eq '^ +1[78] ' || { echo "no path command in the stream"; exit 1; }
echo "$summary" | grep -Eq '^ +8[0-7] ' || { echo "no text command in the stream"; exit 1; }
# The same command in raster mode: the machine is used as it is, and the pages go band by band.
eval "$command --raster" | tee raster.txt
grep -q ' bands' raster.txt
build/bin/wenxdump --check "$out"
