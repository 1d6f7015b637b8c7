#!/usr/bin/env bash
# Runs README.md's command for the printer's settings exactly as written, in a fresh folder that
# looks like a checkout with its build: it must end with OK, leave one PNG per page of the document
# sheet and print the settings its sample script changed, marked.
# Arguments: the build folder and the source folder.
set -euo pipefail
build=$1
source=$2
command=$(grep -m1 '^    build/bin/wenxui ' "$source/README.md" | sed 's/^    //')
[ -n "$command" ] || { echo "README.md has no wenxui command line"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
ln -s "$source/host" "$work/host"
cd "$work"
echo "+ $command"
eval "$command" | tee out.txt
images=$(echo "$command" | sed -n 's/.*--images \([^ ]*\).*/\1/p')
[ -n "$images" ] || { echo "the command names no images folder"; exit 1; }
# The document sheet of the project's model shows nine pages, each one image of the whole sheet.
count=$(ls "$images" | grep -c '^[0-9][0-9]-[0-9]*\.png$' || true)
[ "$count" -eq 9 ] || { ls "$images"; echo "expected 9 page images, got $count"; exit 1; }
for page in 01-1001 03-1003; do
  [ -s "$images/$page.png" ] || { echo "no image of page $page"; exit 1; }
  head -c 8 "$images/$page.png" | od -An -c | grep -q 'P   N   G' || { echo "$page.png is no PNG"; exit 1; }
done
grep -c '^wrote .*\.png ([0-9]* x [0-9]*)$' out.txt | grep -qx 9 || { echo "expected one line per image"; exit 1; }
# docs/usage.md gives the first image's line as the tool prints it, with its size.
documented=$(grep -o 'demo-ui/01-1001.png ([0-9]* x [0-9]*)' "$source/docs/usage.md" | head -n1 | sed 's/.*(//; s/)//')
printed=$(grep -o "wrote $images/01-1001.png ([0-9]* x [0-9]*)" out.txt | sed 's/.*(//; s/)//')
[ -n "$documented" ] && [ "$documented" = "$printed" ] ||
  { echo "docs/usage.md gives the image size \"$documented\", wenxui printed \"$printed\""; exit 1; }
grep -q 'ended with OK' out.txt || { echo "the sheet did not end with OK"; exit 1; }
# The sample's changes, marked: A3 (8), five copies, duplex with long-edge binding.
for changed in '^\* *dmPaperSize 8$' '^\* *dmCopies 5$' '^\* *dmDuplex '; do
  grep -E "$changed" out.txt >/dev/null || { echo "no changed line matching $changed"; exit 1; }
done
# A second run on the same machine keeps it and its libraries: no set-up line.
eval "$command" > again.txt
if grep -q '^set up\|^installed' again.txt; then cat again.txt; echo "the second run set up again"; exit 1; fi
# The tool's conventions: --help on standard output with status 0; a printer the machine lacks
# refused with status 2 and the machine's printers.
build/bin/wenxui --help > help.txt
grep -q -- '--images DIR' help.txt || { echo "--help does not list the options"; exit 1; }
status=0
build/bin/wenxui --machine demo-machine --printer Nope 2> nope.txt || status=$?
[ "$status" -eq 2 ] || { echo "an unknown printer exits with $status"; exit 1; }
grep -q 'its printers: "WENX Printer"' nope.txt || { cat nope.txt; exit 1; }
# wenxsetup machine installs the placeholder libraries once, without being asked; a second run keeps them.
setup=(build/bin/wenxsetup --root setup-machine machine --driver "TAVEN ostira QT K3600 WENX" --lib-dir build/lib
       --model "$source/common/tests/data/TV52Q179.WXD" --printer Office --port LPT1:)
"${setup[@]}" | tee setup1.txt
grep -q 'installed the placeholder resource libraries TV52C4us.DLL, TV52C4XX.DLL and WXHELPus.dll' setup1.txt
"${setup[@]}" | tee setup2.txt
grep -q 'kept the placeholder resource libraries .* (already installed)' setup2.txt
for f in TV52C4us.DLL TV52C4XX.DLL WXHELPus.dll; do
  [ -s "setup-machine/C/Windows/System32/spool/drivers/x64/3/$f" ] || { echo "no $f"; exit 1; }
done
# docs/usage.md describes the whole script language: every action and answer it lists loads (a
# script of all its examples fails only when it runs, at its first line, which no box answers), and
# it lists every action and answer the scripted user knows.
section=$(sed -n '/^### The script language/,/^## /p' "$source/docs/usage.md")
examples=$(grep '^| `' <<< "$section" | awk -F'|' '{print $3}' | sed 's/^ *`//; s/` *$//')
answers=$(sed -n '/^A message box takes its answer/,/^$/p' <<< "$section" | grep -o '`ID[A-Z]*`' | tr -d '`' | sort -u)
[ "$(wc -l <<< "$examples")" -ge 20 ] && [ "$(wc -l <<< "$answers")" -ge 10 ] ||
  { echo "docs/usage.md lists too few actions or answers:"; echo "$examples"; echo "$answers"; exit 1; }
{ echo "answer IDOK"; echo "$examples"; sed 's/^/answer /' <<< "$answers"; } > every-action.txt
status=0
build/bin/wenxui --machine demo-machine --script every-action.txt 2> every-action.err || status=$?
grep -F 'the script failed: line 1: answer IDOK: no message box is shown' every-action.err > /dev/null ||
  { cat every-action.txt every-action.err; echo "a script of usage.md's actions and answers did not load"; exit 1; }
listed=$(grep '^| `' <<< "$section" | awk -F'|' '{print $2}' | grep -o '`[a-z][a-z-]*' | tr -d '`' | sort -u)
echo 'nosuchaction' > unknown.txt
known=$({ build/bin/wenxui --machine demo-machine --script unknown.txt 2>&1 || true; } | sed -n 's/.*(the actions are \(.*\))$/\1/p' |
  tr ',' '\n' | tr -d ' ' | sort -u)
[ -n "$known" ] && [ "$known" = "$listed" ] ||
  { diff <(echo "$known") <(echo "$listed") || true; echo "docs/usage.md does not list the actions the scripted user knows"; exit 1; }
echo 'answer NOSUCH' > unknown.txt
known=$({ build/bin/wenxui --machine demo-machine --script unknown.txt 2>&1 || true; } | sed -n 's/.*the answers are \(.*\), or a button.*/\1/p' |
  sed 's/ or /, /' | tr ',' '\n' | tr -d ' ' | sort -u)
[ -n "$known" ] && [ "$known" = "$answers" ] ||
  { diff <(echo "$known") <(echo "$answers") || true; echo "docs/usage.md does not list the answers the scripted user knows"; exit 1; }
echo "the README command for the printer's settings works as documented"
