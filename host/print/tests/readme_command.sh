#!/usr/bin/env bash
# Runs README.md's main command exactly as written, in a fresh folder that looks like a checkout
# with its build, then reads the stream it left with wenxdump, as the README says.
# Arguments: the build folder and the source folder.
set -euo pipefail
# Every grep below reads its whole input: one that stopped at the first match would break the
# pipe into it, which pipefail counts as a failure.
build=$1
source=$2
command=$(grep -m1 '^    build/bin/wenxprint ' "$source/README.md" | sed 's/^    //')
[ -n "$command" ] || { echo "README.md has no main command line"; exit 1; }
# The README's commands work in folders of the checkout: a fixed folder under /tmp would be shared
# by every user of the machine.
if grep -E '^    .*/tmp/' "$source/README.md"; then echo "README.md names a fixed folder under /tmp"; exit 1; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
ln -s "$source/host" "$work/host"
cd "$work"
echo "+ $command"
eval "$command" 2> warnings.txt
cat warnings.txt
# README.md tells a new user what the command warns about: each warning's words (from its line
# number to its first ';') appear there. A slow machine's progress lines are no warnings.
grep -v '^wenxprint: page [0-9]* of [0-9]* printed' warnings.txt > named.txt || true
while IFS= read -r warning; do
  words=$(sed -n 's/^wenxprint: [^:]*: \(line [0-9]*: [^;]*\).*/\1/p' <<< "$warning")
  [ -n "$words" ] || words=${warning#wenxprint: }
  grep -F -- "$words" "$source/README.md" > /dev/null || { echo "README.md does not name the warning \"$words\""; exit 1; }
done < named.txt
# The README's line that builds only the tools names targets the build has.
targets=$(grep -m1 '^    cmake .*--target ' "$source/README.md" | sed 's/.*--target //')
[ -n "$targets" ] || { echo "README.md has no line that builds the tools alone"; exit 1; }
known=$(cmake --build "$build" --target help)
for target in $targets; do
  grep -E "^(\.\.\. )?$target(:| |$)" <<< "$known" > /dev/null || { echo "README.md builds a target \"$target\" the build lacks"; exit 1; }
done
out=$(echo "$command" | sed -n 's/.*--out \([^ ]*\).*/\1/p')
build/bin/wenxdump --check "$out"
summary=$(build/bin/wenxdump --summary "$out")
echo "$summary"
pages=$(echo "$summary" | grep -c '^  page ')
[ "$pages" -ge 3 ] || { echo "expected several pages, got $pages"; exit 1; }
# Opcodes 17-18 are paths, 80-87 text.
echo "$summary" | grep -E '^ +1[78] ' >/dev/null || { echo "no path command in the stream"; exit 1; }
echo "$summary" | grep -E '^ +8[0-7] ' >/dev/null || { echo "no text command in the stream"; exit 1; }
# Every page carries paths, text and pictures (opcode 32).
build/bin/wenxdump "$out" > account.txt
for page in $(seq 1 "$pages"); do
  for what in 'path' ' 8[0-7] ' ' 32 image'; do
    awk -v p="$page" '/^ *[0-9a-f]+ +record 244 /{n++} n==p' account.txt | grep -E "$what" >/dev/null \
      || { echo "page $page has no \"$what\" command"; exit 1; }
  done
done
# The machine's driver is the driver as shipped: its default stamps and presets came with it.
driver_dir=demo-machine/C/Windows/System32/spool/drivers/x64/3
grep -a 'StampCount=5' "$driver_dir/TV52D472.ini" >/dev/null || { echo "the driver came without its default stamps"; exit 1; }
ls "$driver_dir"/*.qsd >/dev/null 2>&1 || { echo "the driver came without its default presets"; exit 1; }
# The same command in raster mode: the machine is used as it is, and the pages go band by band.
eval "$command --raster" | tee raster.txt
grep ' bands' raster.txt >/dev/null
build/bin/wenxdump --check "$out"
build/bin/wenxdump --summary "$out" | grep -E '^ +32 image' >/dev/null || { echo "no band images"; exit 1; }
# Exit status: 2 for a usage error, 1 for a document that cannot be printed, with its line named.
status=0
build/bin/wenxprint --machine demo-machine host/print/samples/demo.wxp 2>/dev/null || status=$?
[ "$status" -eq 2 ] || { echo "a usage error exits with $status"; exit 1; }
printf 'wxp 1\npage\npen geometric width=40 dash=100,50\nline 0 600 3000 600\n' > wide.wxp
status=0
build/bin/wenxprint --machine demo-machine --out wide.wenx wide.wxp 2> wide.txt || status=$?
[ "$status" -eq 1 ] || { echo "a refused document exits with $status"; exit 1; }
grep 'line 3: pen: a wide dashed pen cannot be printed here' wide.txt >/dev/null || { cat wide.txt; exit 1; }
echo "exit statuses as documented"
