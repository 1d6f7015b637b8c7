#!/usr/bin/env bash
# What a new user meets: every tool's help, and the common mistakes, each ending in a message that
# says what to do. Each row runs one command and names the exit status and a part of its output.
# Arguments: the build folder and the source folder.
set -uo pipefail
build=$1
source=$2
bin=$build/bin
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
failures=0

# expect STATUS TEXT COMMAND...: runs the command (standard output and error together) and checks
# its status and that TEXT is a line or part of one.
expect() {
  local status=$1 text=$2
  shift 2
  local out got=0
  out=$("$@" 2>&1) || got=$?
  if [ "$got" -ne "$status" ] || ! grep -F -- "$text" <<< "$out" > /dev/null; then
    echo "FAILED: $* (status $got, wanted $status and \"$text\"):"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}

printf 'wxp 1\npage\ntext 600 600 "x"\n' > one.wxp
touch plainfile

# Help: on standard output, status 0, every option named.
for tool in wenxprint wenxsetup wenxdump wenxapiclient; do
  for flag in --help -h; do
    out=$("$bin/$tool" "$flag" 2>/dev/null) || { echo "FAILED: $tool $flag exits with $?"; failures=$((failures + 1)); }
    grep -F -- "--" <<< "$out" > /dev/null || { echo "FAILED: $tool $flag names no option"; failures=$((failures + 1)); }
  done
done
expect 0 "--set NAME=VALUE" "$bin/wenxprint" --help
expect 0 "--devmode FILE" "$bin/wenxprint" --help
expect 0 "--save-devmode FILE" "$bin/wenxui" --help
expect 0 "--root DIR" "$bin/wenxapiclient" --help
expect 0 "add-connection" "$bin/wenxsetup" --help
# ./run-tests answers --help without building, naming the parallel levels it honours.
expect 0 "CTEST_PARALLEL_LEVEL" "$source/run-tests" --help
expect 2 "unknown argument --frobnicate" "$source/run-tests" --frobnicate

# A new machine gets its one printer, under the name asked for; names then match without regard
# to case, and a typo is refused with the machine's printers.
expect 0 'with the printer "Second"' "$bin/wenxprint" --machine m --printer Second --out a.wenx one.wxp
expect 0 'printed 1 page on "Second"' "$bin/wenxprint" --machine m --printer second --out a.wenx one.wxp
expect 2 'no printer "Nope" in' "$bin/wenxprint" --machine m --printer Nope --out a.wenx one.wxp
expect 2 'its printers: "Second"' "$bin/wenxprint" --machine m --printer Nope --out a.wenx one.wxp
expect 0 $'Second\tLPT1:\tTAVEN ostira QT K3600 WENX\t0x00000041 queued,local\tdefault' "$bin/wenxsetup" --machine m list
expect 0 $'printer\tport\tdriver\tattributes' "$bin/wenxsetup" --root m list
expect 1 "no machine at $work/nowhere" "$bin/wenxsetup" --root nowhere list
# --root and $WINPLAT_ROOT name the machine for wenxprint as for the other tools.
expect 0 'printed 1 page on "Second"' "$bin/wenxprint" --root m --out a.wenx one.wxp
expect 0 'printed 1 page on "Second"' env WINPLAT_ROOT="$work/m" "$bin/wenxprint" --out a.wenx one.wxp
expect 1 'stopped: no printer "Nope" on this machine' "$bin/wenxapiclient" --machine m --printer Nope
mkdir empty-machine
expect 1 "stopped: no machine at $work/empty-machine" "$bin/wenxapiclient" --root empty-machine --printer Desk
# A machine whose registry is damaged (a printer's part cut short) is no machine without printers:
# each tool says so and fails, and none sets a new machine up over it.
cp -a m damaged-registry
part=$(ls damaged-registry/.registry/HKLM.parts/* | head -1)
head -c 100 "$part" > cut-part && mv cut-part "$part"
expect 1 "ERROR_REGISTRY_CORRUPT (1015): the machine's registry file is damaged" "$bin/wenxsetup" --root damaged-registry list
for tool in wenxprint wenxui; do
  args=(--machine damaged-registry --out a.wenx one.wxp)
  [ $tool = wenxui ] && args=(--machine damaged-registry)
  out=$("$bin/$tool" "${args[@]}" 2>&1)
  status=$?
  want=$([ $tool = wenxui ] && echo 2 || echo 1)
  if [ $status -ne "$want" ] || ! grep -F "ERROR_REGISTRY_CORRUPT" <<< "$out" > /dev/null ||
     grep -F "setting up the machine" <<< "$out" > /dev/null; then
    echo "FAILED: $tool on a machine with a damaged registry (status $status, wanted $want and the damage said):"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
done
expect 1 "stopped: the machine's registry is damaged" "$bin/wenxapiclient" --machine damaged-registry --printer Second
# A machine folder that holds files of its own is set up among them, and the run says so.
mkdir crowded && touch crowded/notes.txt
expect 0 'holds other files (notes.txt)' "$bin/wenxprint" --machine crowded --out a.wenx one.wxp
# A mistyped option gets the nearest; "--" ends the options before a document named like one.
expect 2 'unknown option --rastr (did you mean --raster?)' "$bin/wenxprint" --machine m --rastr --out a.wenx one.wxp
cp one.wxp ./-dashed.wxp
expect 0 'printed 1 page' "$bin/wenxprint" --machine m --out a.wenx -- -dashed.wxp

# Settings: an unknown one is a usage error; one the driver changes is said.
expect 2 'unknown setting "dmCopys"' "$bin/wenxprint" --machine m --set dmCopys=2 --out a.wenx one.wxp
# Values are checked before the job: a number or value name of the setting's list (as
# --list-settings prints them), or a number inside its range; a typo gets the nearest names.
expect 2 'setting "dmCopies" cannot take the value "1000": it takes a number from 1 to 999' \
  "$bin/wenxprint" --machine m --set dmCopies=1000 --out a.wenx one.wxp
expect 2 'setting "dmCopies" cannot take the value "abc": it takes a number from 1 to 999' \
  "$bin/wenxprint" --machine m --set dmCopies=abc --out a.wenx one.wxp
expect 2 'unknown setting "xdmMachineTypeColour" (did you mean xdmMachineTypeColor' \
  "$bin/wenxprint" --machine m --set xdmMachineTypeColour=1 --out a.wenx one.wxp
expect 0 'printed 1 page' "$bin/wenxprint" --machine m --set dmPaperSize=IDS_PAPERSIZE_A3 --out a.wenx one.wxp
# A value's text as the sheet shows it, in any case; a refusal lists the texts.
expect 0 'printed 1 page' "$bin/wenxprint" --machine m --set dmPaperSize=a3 --out a.wenx one.wxp
expect 2 '8=IDS_PAPERSIZE_A3 "A3", 9=IDS_PAPERSIZE_A4 "A4"' "$bin/wenxprint" --machine m --set dmPaperSize=A9 --out a.wenx one.wxp
# The words the sheet shows for a radio button or a picture list's entry (wenxui --list-controls), in
# any case; names in any case too.
# (The binding edge prints only with duplex, which dmDuplex decides.)
for row in 'dmOrientation=Landscape|ORIENTATION = LANDSCAPE' 'xdmDuplexType=Bound at the top|' \
           'xdmPrintMacro=photo|PRINTMODE = PHOTO' 'DMCOPIES=2|COPIES = 2'; do
  expect 0 'printed 1 page' "$bin/wenxprint" --machine m --set "${row%%|*}" --out words.wenx one.wxp
  [ -z "${row#*|}" ] || expect 0 "@PJL SET ${row#*|}" "$bin/wenxdump" words.wenx
done
# A setting without a value list or a model range takes what its DEVMODE field holds: one bit.
expect 2 'setting "xdmMachineTypeColor" cannot take the value "2": it takes a number from 0 to 1' \
  "$bin/wenxprint" --machine m --set xdmMachineTypeColor=2 --out a.wenx one.wxp
expect 0 $'\txdmMachineTypeColor\t0\t0..1' "$bin/wenxprint" --machine m --list-settings
expect 2 'setting "dmPaperSize" cannot take the value "1234": it takes one of ' \
  "$bin/wenxprint" --machine m --set dmPaperSize=1234 --out a.wenx one.wxp
# A custom size nobody gave a size is no paper to print on: refused, saying where sizes are given.
expect 2 'setting "dmPaperSize" cannot take the value "386": custom size 3 holds no size yet' \
  "$bin/wenxprint" --machine m --set dmPaperSize=386 --out a.wenx one.wxp
printf 'wxp 1\npage\ntext 600 600 "x"\npage dmOrientation=2 dmPaperSize=1234\ntext 600 600 "y"\n' > badpage.wxp
expect 1 'badpage.wxp: line 4: setting "dmPaperSize" cannot take the value "1234"' \
  "$bin/wenxprint" --machine m --out a.wenx badpage.wxp
# What the driver printed, from the job headers in the stream, against what was asked: the job's
# rules, the merge's derivations, and page lines as much as --set.
expect 0 'the driver changed the setting dmDuplex=2: the job prints DUPLEX = OFF' \
  "$bin/wenxprint" --machine m --set xdmMediaType=2 --set dmDuplex=2 --out a.wenx one.wxp
expect 0 'the driver changed the setting dmCopies=500: the job prints COPIES = 1' \
  "$bin/wenxprint" --machine m --set xdmMediaType=2 --set dmCopies=500 --out a.wenx one.wxp
expect 0 'xdmDstResolutionBoth=4: the job prints RESOLUTION = 600 (the driver derives the resolution from dmPrintQuality)' \
  "$bin/wenxprint" --machine m --set xdmDstResolutionBoth=4 --out a.wenx one.wxp
expect 0 'dmCollate=0: the job prints COLLATE = ON (sorting (xdmFuncSelectSort, 61) decides' \
  "$bin/wenxprint" --machine m --set dmCollate=0 --out a.wenx one.wxp
# Colour asked on the black-and-white machine the tools set up prints grey: said, with what decides.
expect 0 'dmColor=2: the job prints RENDERMODE = GRAYSCALE (xdmMachineTypeColor=0' \
  "$bin/wenxprint" --machine m --set dmColor=2 --out a.wenx one.wxp
printf 'wxp 1\npage\ntext 600 600 "x"\npage dmDuplex=2 xdmMediaType=2\ntext 600 600 "y"\n' > pageduplex.wxp
expect 0 'the driver changed the setting dmDuplex=2: the job prints DUPLEX = OFF' \
  "$bin/wenxprint" --machine m --out a.wenx pageduplex.wxp
out=$("$bin/wenxprint" --machine m --set dmDuplex=2 --set dmCopies=3 --out a.wenx one.wxp 2>&1)
if grep -F 'the driver changed' <<< "$out" > /dev/null; then
  echo "FAILED: settings printed as asked are reported as changed: $out"
  failures=$((failures + 1))
fi
# An application's print quality of 1200 dots is printed: the balance follows it (Fine), instead
# of the model's Fast balance putting the resolution back to 600.
out=$("$bin/wenxprint" --machine m --set dmPrintQuality=1200 --out q.wenx one.wxp 2>&1)
if grep -F 'the driver changed' <<< "$out" > /dev/null || ! grep -aF '@PJL SET RESOLUTION = 1200' q.wenx > /dev/null ||
  ! grep -aF '@PJL SET PRINTBALANCE = FINE' q.wenx > /dev/null; then
  echo "FAILED: dmPrintQuality=1200 is not printed at 1200 with the Fine balance: $out"
  failures=$((failures + 1))
fi
printf 'wxp 1\npage dmFoo=1\ntext 600 600 "y"\n' > foo.wxp
expect 1 'foo.wxp: line 2: unknown setting "dmFoo"' "$bin/wenxprint" --machine m --out a.wenx foo.wxp
# A document's mistakes are the document's, not the command line's: no usage line for them.
for doc in foo.wxp badpage.wxp; do
  if "$bin/wenxprint" --machine m --out a.wenx "$doc" 2>&1 | grep -F 'usage:' > /dev/null; then
    echo "FAILED: a document error in $doc is answered with the usage line"
    failures=$((failures + 1))
  fi
done
# The same setting given twice: the last value counts, said as such, and is the one compared with
# the job (the first is no setting the driver changed).
expect 0 'dmCopies given twice: 3 counts' "$bin/wenxprint" --machine m --set dmCopies=2 --set dmCopies=3 --out a.wenx one.wxp
out=$("$bin/wenxprint" --machine m --set dmCopies=2 --set dmCopies=3 --out a.wenx one.wxp 2>&1)
if grep -F 'the driver changed' <<< "$out" > /dev/null; then
  echo "FAILED: the first of two values of one setting is reported as changed by the driver: $out"
  failures=$((failures + 1))
fi
expect 2 'the value is not valid UTF-8' "$bin/wenxprint" --machine m --set $'xdmOwnerName=\xff' --out a.wenx one.wxp

# The printer's job settings with the values the model allows.
expect 0 $'\tdmCopies\t1' "$bin/wenxprint" --machine m --list-settings
expect 0 $'\tdmOrientation\t1\t1=' "$bin/wenxprint" --machine m --list-settings
# Each allowed value once, though the model holds several options that store it.
source_values=$("$bin/wenxprint" --machine m --list-settings | awk -F'\t' '$2 == "dmDefaultSource" {print $4}' | tr ' ' '\n' | cut -d= -f1)
if [ -z "$source_values" ] || [ -n "$(sort <<< "$source_values" | uniq -d)" ]; then
  echo "FAILED: --list-settings names a dmDefaultSource value twice or none: $source_values"
  failures=$((failures + 1))
fi

# Documents: a byte-order mark is skipped; mistakes name the line and what to do.
printf '\xef\xbb\xbfwxp 1\npage\ntext 600 600 "x"\n' > bom.wxp
expect 0 'printed 1 page' "$bin/wenxprint" --machine m --out a.wenx bom.wxp
printf 'wxp 1\npage\nscribble 1 2\n' > unknown.wxp
expect 1 'line 3: scribble: unknown statement' "$bin/wenxprint" --machine m --out a.wenx unknown.wxp
printf 'wxp 1\npage\nrectangel 0 0 600 600\n' > rectangel.wxp
expect 1 'line 3: rectangel: unknown statement (did you mean rectangle?)' "$bin/wenxprint" --machine m --out a.wenx rectangel.wxp
printf 'wxp 1\ntitle "Gr\xfc\xdfe"\npage\n' > latin1.wxp
expect 1 'line 2: title: the title is not valid UTF-8' "$bin/wenxprint" --machine m --out a.wenx latin1.wxp
printf 'wxp 1\npage\ntext 600 600 "caf\\xE9"\n' > cafe.wxp
expect 1 'line 3: text: the text is not valid UTF-8 (\xNN is one byte of UTF-8' "$bin/wenxprint" --machine m --out a.wenx cafe.wxp
# A document saved as UTF-16 is named so; a control byte in a message shows as \xNN, never ends it.
printf '\xff\xfew\0x\0p\0 \x001\0\n\0' > utf16.wxp
expect 1 'utf16.wxp is UTF-16: save it as UTF-8' "$bin/wenxprint" --machine m --out a.wenx utf16.wxp
printf 'wxp 1\npage\nscri\0ble 1 2\n' > nul.wxp
expect 1 'line 3: scri\x00ble: unknown statement' "$bin/wenxprint" --machine m --out a.wenx nul.wxp
printf 'wxp 1\npage\nimage missing.bmp 0 0\n' > missing.wxp
expect 1 'missing.wxp: line 3: image missing.bmp: cannot read' "$bin/wenxprint" --machine m --out a.wenx missing.wxp
printf 'wxp 1\npage\ntext 600 600 "smile \xf0\x9f\x98\x80"\n' > smile.wxp
expect 0 'smile.wxp: line 3: the text has characters beyond the basic plane; each prints as the face'"'"'s default glyph' \
  "$bin/wenxprint" --machine m --out a.wenx smile.wxp
# A face the machine lacks prints in the dot face, a character the face lacks as its default glyph:
# each said once, at the first line, with the machine's faces.
printf 'wxp 1\npage\ntext 600 600 "a" font="Comic Nonexistent"\ntext 600 900 "b" font="Comic Nonexistent"\ntext 600 1200 "日本"\ntext 600 1500 "中"\n' > faces.wxp
faces=$("$bin/wenxprint" --machine m --out a.wenx faces.wxp 2>&1)
if [ "$(grep -c 'no face "Comic Nonexistent"' <<< "$faces")" != 1 ] || [ "$(grep -c 'has no glyph' <<< "$faces")" != 1 ] ||
   ! grep -F 'faces.wxp: line 3: the machine has no face "Comic Nonexistent"; its text prints in the dot face (the machine'"'"'s faces: DejaVu Sans' <<< "$faces" > /dev/null ||
   ! grep -F 'faces.wxp: line 5: the face "DejaVu Sans" has no glyph for U+65E5 "日"' <<< "$faces" > /dev/null; then
  echo "FAILED: faces and characters printed as something else are not said once each: $faces"
  failures=$((failures + 1))
fi
printf 'wxp 1\nescape passthrough "ABC"\npage\ntext 600 600 "x"\n' > raw.wxp
expect 1 'raw.wxp: line 2: escape passthrough needs raw mode: --set 704=1' "$bin/wenxprint" --machine m --out a.wenx raw.wxp
expect 0 'printed 1 page' "$bin/wenxprint" --machine m --set 704=1 --out a.wenx raw.wxp
printf 'wxp 1\npage\npen geometric width=40 dash=100,50\nline 0 600 3000 600\n' > wide.wxp
expect 1 'line 3: pen: a wide dashed pen cannot be printed here: use a cosmetic dashed pen' \
  "$bin/wenxprint" --machine m --out a.wenx wide.wxp
# A fault on the last page ends the job after the first page printed: the same message, no stream,
# whether the stream goes outside the machine folder or inside it; an earlier file stays as it was.
printf 'wxp 1\npage\ntext 600 600 "x"\npage\ntext 600 600 "y"\nrectangle 0 0 600\n' > late.wxp
echo earlier > late.wenx
expect 1 'late.wxp: line 6: rectangle: expects L T R B' "$bin/wenxprint" --machine m --out late.wenx late.wxp
[ "$(cat late.wenx)" = earlier ] || { echo "FAILED: a document fault changed the earlier stream file"; failures=$((failures + 1)); }
expect 1 'late.wxp: line 6: rectangle: expects L T R B' "$bin/wenxprint" --machine m --out m/C/late.wenx late.wxp
[ ! -e m/C/late.wenx ] || { echo "FAILED: a document fault left a stream in the machine"; failures=$((failures + 1)); }
[ -z "$(ls m/C/Windows/Temp)" ] || { echo "FAILED: a document fault left a spool file: $(ls m/C/Windows/Temp)"; failures=$((failures + 1)); }
printf 'wxp 1\njunk\npage\n' > junk.wxp
expect 1 'line 2: junk: unknown statement' "$bin/wenxprint" --machine m --out a.wenx junk.wxp

# --out never overwrites an input: the document (or a link to it), a picture or pattern it draws,
# the model description; nor is it a folder. Refused before the machine is touched, inputs unchanged.
cp "$source/host/print/samples/sunset24.bmp" "$source/host/print/samples/checker1.bmp" .
printf 'wxp 1\npage\nbrush pattern checker1.bmp\nrectangle 0 0 600 600\nimage sunset24.bmp 600 600\n' > pic.wxp
cp "$source/common/tests/data/TV52Q179.WXD" own.wxd
ln pic.wxp pic-link.wxp
cp pic.wxp pic.keep; cp sunset24.bmp sunset24.keep; cp checker1.bmp checker1.keep; cp own.wxd own.keep
expect 2 '--out pic.wxp would overwrite an input: it is the document itself' \
  "$bin/wenxprint" --machine fresh-out --out pic.wxp pic.wxp
expect 2 'it is the document itself' "$bin/wenxprint" --machine fresh-out --out pic-link.wxp pic.wxp
expect 2 'it is the picture sunset24.bmp the document draws (line 5)' \
  "$bin/wenxprint" --machine fresh-out --out sunset24.bmp pic.wxp
expect 2 'it is the picture checker1.bmp the document draws (line 3)' \
  "$bin/wenxprint" --machine fresh-out --out ./checker1.bmp pic.wxp
expect 2 'it is the model description' "$bin/wenxprint" --machine fresh-out --model own.wxd --out own.wxd pic.wxp
expect 2 '--out pics-folder is a folder' bash -c "mkdir -p pics-folder && '$bin/wenxprint' --machine fresh-out --out pics-folder pic.wxp"
for f in pic sunset24 checker1 own; do
  ext=$([ $f = pic ] && echo wxp || { [ $f = own ] && echo wxd || echo bmp; })
  cmp -s $f.keep $f.$ext || { echo "FAILED: --out changed the input $f.$ext"; failures=$((failures + 1)); }
done
[ ! -e fresh-out ] || { echo "FAILED: a refused --out touched the machine"; failures=$((failures + 1)); }

# Files the command line names that are missing or of the wrong kind are usage errors, found before
# the machine is touched; so is an --out whose folder is missing.
expect 2 'the document nothere.wxp: No such file or directory' "$bin/wenxprint" --machine fresh-out --out a.wenx nothere.wxp
expect 2 '--model nothere.wxd: No such file or directory' "$bin/wenxprint" --machine fresh-out --model nothere.wxd --out a.wenx pic.wxp
expect 2 '--out nowhere/a.wenx: its folder nowhere does not exist' "$bin/wenxprint" --machine fresh-out --raster --out nowhere/a.wenx pic.wxp
out=$("$bin/wenxprint" --machine fresh-out --raster --out nowhere/a.wenx pic.wxp 2>&1)
if grep -F 'printed' <<< "$out" > /dev/null || [ -e fresh-out ]; then
  echo "FAILED: an --out in a missing folder is found after the job: $out"
  failures=$((failures + 1))
fi
# An --out that is no regular file is written into as standard output is, never replaced.
expect 0 'printed 1 page on "Second" into /dev/null' "$bin/wenxprint" --machine m --check --out /dev/null one.wxp
[ -c /dev/null ] || { echo "FAILED: /dev/null is no longer a device"; failures=$((failures + 1)); }
mkfifo stream.fifo
# (The reader gives up after a while: a run that replaced the FIFO would leave it waiting.)
timeout 30 cat stream.fifo > from-fifo.wenx &
reader=$!
expect 0 'printed 1 page on "Second" into stream.fifo' "$bin/wenxprint" --machine m --out stream.fifo one.wxp
wait $reader || true
[ -p stream.fifo ] || { echo "FAILED: the FIFO --out was replaced"; failures=$((failures + 1)); }
expect 0 'no faults' "$bin/wenxdump" --check from-fifo.wenx

# The stream to standard output, read by wenxdump from standard input.
"$bin/wenxprint" --machine m --out - one.wxp 2>/dev/null > piped.wenx
expect 0 'no faults' "$bin/wenxdump" --check piped.wenx
[ ! -e ./- ] || { echo "FAILED: --out - wrote a file named -"; failures=$((failures + 1)); }

# A machine folder that cannot be written is named, and so is one that cannot be made inside a
# folder the user cannot write, with the cause. As root these run as an unprivileged user, where
# the system lets root take that user's identity.
mkdir locked && chmod a-w locked
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv > /dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups true 2> /dev/null; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod a+rx "$work"
  else
    as_user=(skip)
  fi
fi
if [ "${as_user[0]:-}" != skip ]; then
  expect 1 "cannot write the machine folder $work/locked" \
    "${as_user[@]}" "$bin/wenxprint" --machine locked --out /tmp/wenx-a-$$.wenx one.wxp
  expect 1 "cannot write the machine folder $work/locked/inner: Permission denied" \
    "${as_user[@]}" "$bin/wenxprint" --machine locked/inner --out /tmp/wenx-a-$$.wenx one.wxp
fi
# wenxapiclient says why there is no handle: the thread's last error, and the machine folder the
# user cannot write, as wenxprint names it.
if [ "${as_user[0]:-}" != skip ]; then
  "$bin/wenxsetup" --root apimachine machine --driver "TAVEN ostira QT K3600 WENX" --lib-dir "$build/lib" \
    --model "$source/common/tests/data/TV52Q179.WXD" --printer Desk --port LPT1: > /dev/null
  chmod -R a+rX apimachine && chmod a-w apimachine
  expect 1 "stopped: no handle: cannot write the machine folder $work/apimachine: Permission denied" \
    "${as_user[@]}" "$bin/wenxapiclient" --root apimachine --printer Desk
  chmod u+w apimachine
fi
rm -f /tmp/wenx-a-$$.wenx
# An interrupted job leaves no partial stream behind: neither its spool files on the machine nor the
# --out it was writing; it exits 128 + the signal, saying so. Files of a process that no longer
# runs are removed at the next start.
for signal in INT TERM; do
  "$bin/wenxprint" --machine m --raster --generate 30 --out cut.wenx > /dev/null 2> cut.err &
  job=$!
  # Stopped once its stream holds a first megabyte: the whole gigabyte takes a fast machine about
  # half a second more, so the signal lands mid-job however quick the pages are.
  for _ in $(seq 1000); do
    spool=$(compgen -G "m/C/Windows/Temp/wenxprint-$job-*.wenx" | head -n 1)
    [ -n "$spool" ] && [ "$(stat -c %s "$spool" 2> /dev/null || echo 0)" -gt 1048576 ] && break
    sleep 0.01
  done
  kill -$signal $job
  status=0
  wait $job || status=$?
  wanted=$([ $signal = INT ] && echo 130 || echo 143)
  if [ "$status" -ne "$wanted" ] || ! grep -F "interrupted by SIG$signal" cut.err > /dev/null || [ -e cut.wenx ] ||
     ls m/C/Windows/Temp | grep -q '^wenxprint-'; then
    echo "FAILED: SIG$signal mid-job: status $status (wanted $wanted), left: $(ls cut.wenx m/C/Windows/Temp 2>&1 | tr '\n' ' ')"
    cat cut.err
    failures=$((failures + 1))
  fi
done
# The same job stopped over an earlier stream file: the stream goes into place only whole, so the
# earlier file stays as it was, and the run says so.
echo earlier > cut.wenx
"$bin/wenxprint" --machine m --raster --generate 30 --out cut.wenx > /dev/null 2> cut.err &
job=$!
for _ in $(seq 1000); do
  spool=$(compgen -G "m/C/Windows/Temp/wenxprint-$job-*.wenx" | head -n 1)
  [ -n "$spool" ] && [ "$(stat -c %s "$spool" 2> /dev/null || echo 0)" -gt 1048576 ] && break
  sleep 0.01
done
kill -INT $job
status=0
wait $job || status=$?
if [ "$status" -ne 130 ] || [ "$(cat cut.wenx)" != earlier ] ||
   ! grep -F 'the earlier cut.wenx is kept as it was' cut.err > /dev/null; then
  echo "FAILED: SIGINT over an earlier --out: status $status, cut.wenx holds $(head -c 40 cut.wenx | tr -c '[:print:]' '.')"
  cat cut.err
  failures=$((failures + 1))
fi
# Stopped in the page-picture pass of a vector job, once its stream is delivered: the stream stays
# whole and is said to be kept; this run's pictures and the pass's spool file go.
"$bin/wenxprint" --machine m --generate 40 --out kept.wenx --page-images cut-pics > /dev/null 2> cut.err &
job=$!
for _ in $(seq 600); do [ -e kept.wenx ] && break; sleep 0.05; done
for _ in $(seq 100); do [ -e cut-pics/page-0002.png ] && break; sleep 0.05; done
kill -INT $job
status=0
wait $job || status=$?
if [ "$status" -ne 130 ] || ! grep -F 'the stream was delivered into kept.wenx and is kept' cut.err > /dev/null ||
   compgen -G 'cut-pics/page-*.png' > /dev/null || ls m/C/Windows/Temp | grep -q '^wenxprint-'; then
  echo "FAILED: SIGINT in the picture pass: status $status, left: $(ls cut-pics m/C/Windows/Temp 2>&1 | tr '\n' ' ')"
  cat cut.err
  failures=$((failures + 1))
fi
expect 0 'no faults' "$bin/wenxdump" --check kept.wenx
mkdir -p m/C/Windows/Temp && touch m/C/Windows/Temp/wenxprint-999999999-0.wenx m/C/Windows/Temp/wenxprint-stdout-999999999.wenx
"$bin/wenxprint" --machine m --out a.wenx one.wxp > /dev/null
if ls m/C/Windows/Temp | grep -q '^wenxprint-'; then
  echo "FAILED: the spool files of a process that no longer runs stay: $(ls m/C/Windows/Temp)"
  failures=$((failures + 1))
fi
# A machine in use: the second program says so and waits for the first.
flock m/.wenxsetup.lock sleep 2 &
sleep 0.3
expect 0 'is in use by another program; waiting for it' "$bin/wenxprint" --machine m --out a.wenx one.wxp
wait
# Two runs into one --out: the second waits for the first, saying so, and the file holds the job
# that ended last. The first is held stopped once its job has begun, so the second meets it
# however fast or loaded the machine.
"$bin/wenxprint" --machine m --raster --generate 20 --out both.wenx > both-first.out 2>&1 &
first=$!
for _ in $(seq 6000); do compgen -G "m/C/Windows/Temp/wenxprint-$first-*.wenx" > /dev/null && break; sleep 0.01; done
kill -STOP $first
"$bin/wenxprint" --machine m --set dmCopies=7 --out both.wenx one.wxp > both-second.out 2>&1 &
second=$!
for _ in $(seq 6000); do grep -q 'waiting for it' both-second.out && break; kill -0 $second 2> /dev/null || break; sleep 0.01; done
kill -CONT $first
status1=0 && wait $first || status1=$?
status2=0 && wait $second || status2=$?
if [ "$status1" -ne 0 ] || [ "$status2" -ne 0 ] || ! grep -F 'another run is printing into both.wenx; waiting for it' both-second.out > /dev/null ||
   ! "$bin/wenxdump" both.wenx | grep -F '@PJL SET COPIES = 7' > /dev/null; then
  echo "FAILED: two runs into one --out: statuses $status1 and $status2, the file holds $("$bin/wenxdump" both.wenx | grep -a 'SET COPIES')"
  cat both-first.out both-second.out
  failures=$((failures + 1))
fi
rm -f both.wenx
# A machine set up with a further driver file: printing keeps it and says no update.
"$bin/wenxsetup" --root f machine --driver "TAVEN ostira QT K3600 WENX" --lib-dir "$build/lib" \
  --model "$source/common/tests/data/TV52Q179.WXD" --file "$source/host/apiclient/TV52D472.ini" --printer Desk \
  --port LPT1: > /dev/null
out=$("$bin/wenxprint" --machine f --out a.wenx one.wxp 2>&1)
if grep -F 'updated the driver' <<< "$out" > /dev/null; then
  echo "FAILED: an unchanged driver is reported as updated: $out"
  failures=$((failures + 1))
fi

# A machine set up with a model description of its own keeps it: printing says which model the
# job used and does not bring the build's in its place.
{ cat "$source/common/tests/data/TV52Q179.WXD"; echo '*% set up on purpose'; } > own.wxd
"$bin/wenxsetup" --root g machine --driver "TAVEN ostira QT K3600 WENX" --lib-dir "$build/lib" --model own.wxd \
  --printer Desk --port LPT1: > /dev/null
expect 0 "the job uses the model description $work/g/C/Windows/System32/spool/drivers/x64/3/own.wxd" \
  "$bin/wenxprint" --machine g --out a.wenx one.wxp
out=$("$bin/wenxprint" --machine g --out a.wenx one.wxp 2>&1)
if grep -F 'updated the driver' <<< "$out" > /dev/null; then
  echo "FAILED: a model set up on purpose is replaced: $out"
  failures=$((failures + 1))
fi

# A damaged settings INI is named once, before the driver writes over it, and kept beside it.
ini=m/C/_wenx/TV52D470.ini
printf '[Second]\r\nCount=2\r\nPresetList0=C:\\_wenx\\a.qst\r\nPresetList0Name=A\r\n' > "$ini"
expect 0 "the preset list promises 2 entries, but PresetList1 is missing" \
  "$bin/wenxprint" --machine m --printer Second --out a.wenx one.wxp
cmp -s "$ini" "$ini.bad" || { echo "FAILED: the damaged settings INI was not kept"; failures=$((failures + 1)); }
out=$("$bin/wenxprint" --machine m --out a.wenx one.wxp 2>&1)
if grep -F 'is damaged' <<< "$out" > /dev/null; then
  echo "FAILED: a damaged settings INI is named again: $out"
  failures=$((failures + 1))
fi

# A model description the driver would read only in part is refused at set-up, naming the file and
# the line; a file that is no model description at all is named as such. Nothing is installed.
sed 's/^\*CommandString 4:/*CommandStrng 4:/' "$source/common/tests/data/TV52Q179.WXD" > typo.wxd
expect 1 'typo.wxd is not valid: the driver would skip 1 statement' "$bin/wenxsetup" --root bad install-driver \
  --driver D --lib-dir "$build/lib" --model typo.wxd
expect 1 'line 20: *CommandStrng is skipped' "$bin/wenxsetup" --root bad install-driver \
  --driver D --lib-dir "$build/lib" --model typo.wxd
expect 1 'one.wxp is not a model description' "$bin/wenxsetup" --root bad install-driver \
  --driver D --lib-dir "$build/lib" --model one.wxp
[ ! -e bad/C/Windows/System32/spool/drivers/x64/3/typo.wxd ] \
  || { echo "FAILED: a refused model description was installed"; failures=$((failures + 1)); }
expect 1 'line 20: *CommandStrng is skipped' "$bin/wenxprint" --machine bad2 --model typo.wxd --out a.wenx one.wxp
# A file the set-up names that is missing is a usage error found before the machine folder is made.
expect 2 '--model nowhere.wxd: no such file' "$bin/wenxsetup" --root unmade machine --driver D --lib-dir "$build/lib" \
  --model nowhere.wxd --printer P --port LPT1:
[ ! -e unmade ] || { echo "FAILED: a set-up refused for a missing file made the machine folder"; failures=$((failures + 1)); }
# A model description cut short, or without a part every model has, is refused with what it lacks.
model="$source/common/tests/data/TV52Q179.WXD"
lines=$(wc -l < "$model")
head -n $((lines / 10)) "$model" > tenth.wxd
head -n $((lines / 2)) "$model" > half.wxd
grep -v '^\*FileVersion:' "$model" > noversion.wxd
grep -v '^\*UIResDLLName:' "$model" > nolibrary.wxd
for row in "tenth.wxd|the JobStart command list (*CommandGroup: JobStart), the JobEnd command list" \
           "half.wxd|lacks the JobStart command list" \
           "noversion.wxd|lacks its file version (*FileVersion)" \
           "nolibrary.wxd|lacks its resource library name (*UIResDLLName)"; do
  expect 1 "${row#*|}" "$bin/wenxsetup" --root bad machine --driver D --lib-dir "$build/lib" --model "${row%%|*}" \
    --printer P --port LPT1:
done
expect 1 'half.wxd is not complete' "$bin/wenxprint" --machine bad3 --model half.wxd --out a.wenx one.wxp
# A job start that does not open with the universal exit sequence is refused: no job would reset
# the printer before its header.
sed '/^\*CommandGroup: JobStart {/{n;d}' "$model" > noexit.wxd
expect 1 'noexit.wxd is not valid: its JobStart command list does not begin with the universal exit sequence' \
  "$bin/wenxsetup" --root bad machine --driver D --lib-dir "$build/lib" --model noexit.wxd --printer P --port LPT1:
# A model description damaged after set-up: the driver starts no job from it, and wenxprint names
# the file and what it lacks instead of printing a job without its start.
"$bin/wenxsetup" --root cutlater machine --driver D --lib-dir "$build/lib" --model "$model" --printer P --port LPT1: > /dev/null
installed=cutlater/C/Windows/System32/spool/drivers/x64/3/TV52Q179.WXD
head -n $((lines / 2)) "$model" > "$installed"
expect 1 "TV52Q179.WXD is not complete (cut short?): it lacks the JobStart command list" \
  "$bin/wenxprint" --machine cutlater --out cutlater.wenx one.wxp
# Damaged in its middle, the model still starts a job, and the driver fails later, at a page: the
# file is named all the same, never the document.
"$bin/wenxsetup" --root cutmiddle machine --driver D --lib-dir "$build/lib" --model "$model" --printer P --port LPT1: > /dev/null
sed -i '1200,1300d' cutmiddle/C/Windows/System32/spool/drivers/x64/3/TV52Q179.WXD
expect 1 "TV52Q179.WXD is not valid" "$bin/wenxprint" --machine cutmiddle --out cutmiddle.wenx one.wxp
grep -F "one.wxp:" <<< "$("$bin/wenxprint" --machine cutmiddle --out cutmiddle.wenx one.wxp 2>&1)" > /dev/null &&
  { echo "FAILED: a model damaged in its middle is blamed on the document"; failures=$((failures + 1)); }

# A raster stream is estimated before its first page (pages x a page's band bytes) and refused
# when larger than the room it is written to, here a limit the run sets: nothing is written, and an
# earlier stream stays.
echo earlier > big.wenx
expect 2 'more than --max-stream 1.0 MB allows' "$bin/wenxprint" --machine m --raster --max-stream 1M --out big.wenx --generate 3
big=$("$bin/wenxprint" --machine m --raster --max-stream 1M --out big.wenx --generate 3 2>&1)
if ! grep -E '^wenxprint: the raster stream would take about [0-9.]+ MB \(3 pages of [0-9.]+ MB\), more than' <<< "$big" > /dev/null ||
   grep -E '^printed|^usage:' <<< "$big" > /dev/null || [ "$(cat big.wenx)" != earlier ]; then
  echo "FAILED: a raster job over --max-stream is not refused before its pages with both figures: $big"
  failures=$((failures + 1))
fi
expect 2 "the page pictures' raster stream would take about" \
  "$bin/wenxprint" --machine m --max-stream 1M --out a.wenx --page-images bigpics one.wxp
[ ! -e bigpics ] || { echo "FAILED: a job refused for its size made its --page-images folder"; failures=$((failures + 1)); }
expect 0 'printed 1 page' "$bin/wenxprint" --machine m --max-stream 1M --out a.wenx one.wxp
expect 2 '--max-stream needs a size in bytes' "$bin/wenxprint" --machine m --max-stream 1T --out a.wenx one.wxp
# Each page is estimated by its own setup: an A4 page then three A3 pages.
printf 'wxp 1\npage\ntext 600 600 "a"\npage dmPaperSize=8\ntext 600 600 "b"\npage\ntext 600 600 "c"\npage\ntext 600 600 "d"\n' > a4a3.wxp
expect 2 '(4 pages: 1 of 33.8 MB, 3 of 68.2 MB), more than --max-stream 150.0 MB allows' \
  "$bin/wenxprint" --machine m --raster --max-stream 150M --out a.wenx a4a3.wxp
# The estimate is never below what the job writes (whole bands, padded rows, headers): a limit one
# byte below a page's written stream refuses it.
"$bin/wenxprint" --machine m --raster --out written.wenx one.wxp > /dev/null
expect 2 'more than --max-stream' \
  "$bin/wenxprint" --machine m --raster --max-stream $(($(stat -c %s written.wenx) - 1)) --out written.wenx one.wxp

# Pages as pictures: the bands of each page joined into one PNG, in raster mode and for a vector job.
expect 0 'wrote 1 page picture into pics (the pages printed once more in raster mode)' \
  "$bin/wenxprint" --machine m --out a.wenx --page-images pics one.wxp
expect 0 'wrote 1 page picture into rpics' "$bin/wenxprint" --machine m --raster --out a.wenx --page-images rpics one.wxp
for picture in pics/page-0001.png rpics/page-0001.png; do
  [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || { echo "FAILED: $picture is not a PNG file"; failures=$((failures + 1)); }
done
# A reused folder holds only the new run's pictures (the earlier ones removed and counted); a run
# refused before its job makes no folder.
printf 'wxp 1\npage\ntext 600 600 "x"\npage\ntext 600 600 "y"\n' > two.wxp
"$bin/wenxprint" --machine m --raster --out a.wenx --page-images reused two.wxp > /dev/null 2>&1
expect 0 'removed 2 earlier page pictures from reused' "$bin/wenxprint" --machine m --raster --out a.wenx --page-images reused one.wxp
[ "$(ls reused)" = page-0001.png ] || { echo "FAILED: a reused --page-images folder holds $(ls reused | tr '\n' ' ')"; failures=$((failures + 1)); }
expect 2 'cannot take the value "abc"' "$bin/wenxprint" --machine m --set dmCopies=abc --out a.wenx --page-images never one.wxp
expect 2 'no printer "Nope"' "$bin/wenxprint" --machine m --printer Nope --out a.wenx --page-images never one.wxp
[ ! -e never ] || { echo "FAILED: a refused run made its --page-images folder"; failures=$((failures + 1)); }
# On the black-and-white model (the project's model description) the driver sends 24-bit pictures
# grey, and the page pictures show them so: no pixel's channels differ. The colour model's do.
cat > colours.py <<'PY'
import struct, sys, zlib
def pixels(path):
    data = open(path, 'rb').read()
    at, idat, width, height, kind = 8, b'', 0, 0, 0
    while at < len(data):
        n, tag = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if tag == b'IHDR': width, height, depth, kind = struct.unpack('>IIBB', body[:10])
        if tag == b'IDAT': idat += body
        at += 12 + n
    step = {2: 3, 6: 4}[kind]
    raw, stride, prev, rows = zlib.decompress(idat), width * step, bytearray(width * step), []
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = prev[i], prev[i - step] if i >= step else 0
            p = a + b - c
            pred = [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)][f]
            line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        prev = line
    return rows, step
coloured = 0
for path in sys.argv[1:]:
    rows, step = pixels(path)
    coloured += sum(1 for r in rows for i in range(0, len(r), step) if not r[i] == r[i + 1] == r[i + 2])
print(coloured)
PY
"$bin/wenxprint" --machine m --out a.wenx --page-images greypics "$source/host/print/samples/demo.wxp" > /dev/null
"$bin/wenxprint" --machine m --out a.wenx --set xdmMachineTypeColor=1 --page-images colourpics \
  "$source/host/print/samples/demo.wxp" > /dev/null
[ "$(python3 colours.py greypics/*.png)" = 0 ] \
  || { echo "FAILED: the black-and-white model's page pictures hold colour"; failures=$((failures + 1)); }
[ "$(python3 colours.py colourpics/*.png)" != 0 ] \
  || { echo "FAILED: the colour model's page pictures hold no colour"; failures=$((failures + 1)); }
expect 2 '--page-images plainfile: not a folder that can be written' \
  "$bin/wenxprint" --machine m --out a.wenx --page-images plainfile one.wxp

# An output filter registered by set-up takes every job's stream; one that refuses to write stops
# the job, so the bytes did go through it.
expect 0 'registered the output filter "test.pass"' \
  "$bin/wenxsetup" --root m add-filter --id test.pass --library "$build/lib/wenx_output_filter.so"
expect 0 'printed 1 page' "$bin/wenxprint" --machine m --out filtered.wenx one.wxp
expect 0 'no faults' "$bin/wenxdump" --check filtered.wenx
expect 0 'registered the output filter "test.pass"' \
  "$bin/wenxsetup" --root m add-filter --id test.pass --library "$build/lib/wenx_output_filter_fail_write.so"
expect 1 'failed' "$bin/wenxprint" --machine m --out refused.wenx one.wxp
# The written stream is read back only with --check: a filter that adds a command record after the
# last page goes unnoticed without it, and with it the run names the fault, status 1.
expect 0 'registered the output filter "test.pass"' \
  "$bin/wenxsetup" --root m add-filter --id test.pass --library "$build/lib/wenx_output_filter_junk.so"
out=$("$bin/wenxprint" --machine m --out junk.wenx one.wxp 2>&1) || true
if ! grep -F 'printed 1 page on "Second" into junk.wenx' <<< "$out" > /dev/null || grep -F 'records' <<< "$out" > /dev/null; then
  echo "FAILED: a job without --check read its stream back, or did not print: $out"
  failures=$((failures + 1))
fi
expect 1 'the stream has 1 fault' "$bin/wenxprint" --machine m --check --out junk.wenx one.wxp
expect 1 'is not 1-250 letters' "$bin/wenxsetup" --root m add-filter --id '../x' --library "$build/lib/wenx_output_filter.so"
# A filter library that does not load, or lacks the filter's entry, would pass every job to the
# output library: it is refused, and nothing is registered.
: > empty.so
expect 1 'empty.so is not a filter library: it does not load' "$bin/wenxsetup" --root m add-filter --id test.empty --library empty.so
expect 1 'wenx_output_library.so is not a filter library: it exports no IWENXGetInterface' \
  "$bin/wenxsetup" --root m add-filter --id test.plain --library "$build/lib/wenx_output_library.so"

# wenxui: a new machine's first printer sheet shows its one-time notice, which wenxui answers
# itself and says so; the next run has no notice. The printer properties have no DEVMODE to print.
expect 0 'answered with OK the notice that the printer'"'"'s preset list was refreshed' "$bin/wenxui" --machine ui --device
out=$("$bin/wenxui" --machine ui --device 2>&1) || { echo "FAILED: the second wenxui --device: $out"; failures=$((failures + 1)); }
if grep -F 'answered with OK the notice' <<< "$out" > /dev/null; then
  echo "FAILED: the second printer sheet answered a notice again: $out"
  failures=$((failures + 1))
fi
expect 2 'use --log to see what the sheet did' "$bin/wenxui" --machine ui --device --settings
# A reused image folder keeps only the new run's images; a refused run makes none.
"$bin/wenxui" --machine ui --images shots > /dev/null 2>&1
expect 0 'removed 9 earlier page images from shots' "$bin/wenxui" --machine ui --images shots
expect 2 'no printer "Nope"' "$bin/wenxui" --machine ui --printer Nope --images noshots
[ ! -e noshots ] || { echo "FAILED: a refused wenxui run made its --images folder"; failures=$((failures + 1)); }

# Scripts may name pages and controls as the control table does; wenxui lists a page's controls.
expect 0 $'20579\tWXD_IDC_PRESET_EDIT_COPIES\ttext field\t"1"\tenabled' "$bin/wenxui" --machine ui --list-controls WXD_IDD_PRESET
expect 0 $'2017\tWXD_IDC_PRESET_CHOICE_PAPERSIZE\tdrop-down list' "$bin/wenxui" --machine ui --list-controls 1001
expect 0 $'1011\tWXD_IDD_DIALOG_OPTION\t"Options"' "$bin/wenxui" --machine ui --list-controls
expect 2 'the control table has no page "WXD_IDD_NOPE"' "$bin/wenxui" --machine ui --list-controls WXD_IDD_NOPE
expect 2 'is not a page of the printer sheet on this machine; its pages:' "$bin/wenxui" --machine ui --device --list-controls 1001
# A mistyped page name gets the nearest; an unknown answer or action, the ones there are.
printf 'page WXD_IDD_PRESETS\n' > presets.txt
expect 2 "'WXD_IDD_PRESETS' is not a number or a page name (did you mean WXD_IDD_PRESET?)" \
  "$bin/wenxui" --machine ui --script presets.txt
printf 'answer OK\n' > answer.txt
expect 2 "unknown answer 'OK' (did you mean IDOK?); the answers are IDOK, IDCANCEL," "$bin/wenxui" --machine ui --script answer.txt
printf 'clik 2027\n' > clik.txt
expect 2 "unknown action 'clik' (the actions are page, click, check," "$bin/wenxui" --machine ui --script clik.txt
# A box the sheet shows at wenxui's own closing OK (copies 0 refused) is said as such, with the
# lines that answer it; with them the script runs (the sheet keeps the copies it had).
printf 'page 1001\ntype 20579 "0"\n' > copies0.txt
expect 2 'at the OK that wenxui presses after the script'"'"'s last line (line 2), a message box was shown' \
  "$bin/wenxui" --machine ui --script copies0.txt
expect 2 'end the script with "press OK" and then "answer IDOK"' "$bin/wenxui" --machine ui --script copies0.txt
printf 'press OK\nanswer IDOK\n' >> copies0.txt
expect 0 'ended with OK' "$bin/wenxui" --machine ui --script copies0.txt
# A script saved as UTF-16 is named so; one with a NUL fails at its line instead of losing the
# lines after it (which would leave A4 and end with OK).
printf '\xff\xfep\x00a\x00g\x00e\x00' > utf16.txt
expect 2 'line 1: the text is UTF-16: save it as UTF-8' "$bin/wenxui" --machine ui --script utf16.txt
printf 'page 1001\n\x00\nselect 2017 "A3"\n' > nul.txt
expect 2 'line 2: a NUL byte (\x00) at column 1' "$bin/wenxui" --machine ui --script nul.txt
# The option list of the installed options marks the installed ones.
printf 'page 1011\nselect 2164 "Pembra finisher"\n' > finisher.txt
"$bin/wenxui" --machine ui --device --script finisher.txt > /dev/null 2>&1
expect 0 'entries: "Pembra finisher" (checked), "Punch unit",' "$bin/wenxui" --machine ui --device --list-controls 1011

# The sheet-to-print round trip: the DEVMODE a document sheet ended with, saved by wenxui, prints
# with wenxprint as the sheet left it; --set changes go on top of it.
printf 'page 1001\nclick 2027\ntype 20579 "3"\n' > landscape3.txt
expect 0 'wrote the DEVMODE to sheet.dm' "$bin/wenxui" --machine ui --script landscape3.txt --save-devmode sheet.dm
expect 0 'printed 1 page' "$bin/wenxprint" --machine ui --devmode sheet.dm --out trip.wenx one.wxp
expect 0 '@PJL SET ORIENTATION = LANDSCAPE' "$bin/wenxdump" trip.wenx
expect 0 '@PJL SET COPIES = 3' "$bin/wenxdump" trip.wenx
expect 0 'printed 1 page' "$bin/wenxprint" --machine ui --devmode sheet.dm --set dmCopies=2 --out trip2.wenx one.wxp
expect 0 '@PJL SET COPIES = 2' "$bin/wenxdump" trip2.wenx
expect 0 '@PJL SET ORIENTATION = LANDSCAPE' "$bin/wenxdump" trip2.wenx
# The sheet's DEVMODE says Mono: a colour machine asked on top of it still prints grey, said with
# what decides.
expect 0 'xdmMachineTypeColor=1: the job prints RENDERMODE = GRAYSCALE (dmColor is 1, Mono: add --set dmColor=2)' \
  "$bin/wenxprint" --machine ui --devmode sheet.dm --set xdmMachineTypeColor=1 --out trip5.wenx one.wxp
# A public part alone (dmDriverExtra 0), as an application of another driver keeps it: the driver
# converts it and keeps what its fields say.
head -c 220 sheet.dm > public.dm && printf '\0\0' | dd of=public.dm bs=1 seek=70 conv=notrunc 2> /dev/null
expect 0 'public.dm: the DEVMODE has dmSize 220 and dmDriverExtra 0, not this driver'"'"'s 220 and 1016: the driver converts it' \
  "$bin/wenxprint" --machine ui --devmode public.dm --out trip3.wenx one.wxp
expect 0 '@PJL SET ORIENTATION = LANDSCAPE' "$bin/wenxdump" trip3.wenx
# A damaged DEVMODE is refused before the job: cut short, a public size no DEVMODE has, too short
# for its size fields, missing; the --devmode file is no place for the stream.
head -c 1000 sheet.dm > cut.dm
expect 2 'cut.dm is not a whole DEVMODE: dmSize 220 and dmDriverExtra 1016 make 1236 bytes, the file has 1000 (cut short?)' \
  "$bin/wenxprint" --machine ui --devmode cut.dm --out bad.wenx one.wxp
cp sheet.dm longer.dm && printf 'xx' >> longer.dm
expect 2 'make 1236 bytes, the file has 1238' "$bin/wenxprint" --machine ui --devmode longer.dm --out bad.wenx one.wxp
cp sheet.dm size.dm && printf '\x88\x13' | dd of=size.dm bs=1 seek=68 conv=notrunc 2> /dev/null
expect 2 'its dmSize 5000 is no DEVMODE'"'"'s public size' "$bin/wenxprint" --machine ui --devmode size.dm --out bad.wenx one.wxp
head -c 40 sheet.dm > stub.dm
expect 2 'it has 40 bytes, too few for the size fields' "$bin/wenxprint" --machine ui --devmode stub.dm --out bad.wenx one.wxp
expect 2 'cannot read the DEVMODE file nowhere.dm' "$bin/wenxprint" --machine ui --devmode nowhere.dm --out bad.wenx one.wxp
# Values of settings without a value list that the job changed are said too: copies out of range.
for copies in '1000|\xe8\x03' '0|\x00\x00' '-3|\xfd\xff'; do
  cp sheet.dm copies.dm && printf "${copies#*|}" | dd of=copies.dm bs=1 seek=86 conv=notrunc 2> /dev/null
  expect 0 "the driver changed dmCopies ${copies%%|*} to 1" "$bin/wenxprint" --machine ui --devmode copies.dm --out trip4.wenx one.wxp
done
# A DEVMODE naming a custom size nobody gave a size prints, and says so.
cp sheet.dm custom.dm && printf '\x82\x01' | dd of=custom.dm bs=1 seek=78 conv=notrunc 2> /dev/null
expect 0 'the driver changed dmPaperSize 386 to a size nobody chose: custom size 3 holds no size yet' \
  "$bin/wenxprint" --machine ui --devmode custom.dm --out trip5.wenx one.wxp
[ ! -e bad.wenx ] || { echo "FAILED: a refused --devmode wrote a stream"; failures=$((failures + 1)); }
expect 2 'it is the --devmode file' "$bin/wenxprint" --machine ui --devmode sheet.dm --out sheet.dm one.wxp
[ "$(wc -c < sheet.dm)" -eq 1236 ] ||
  { echo "FAILED: the saved DEVMODE is not 1236 bytes"; failures=$((failures + 1)); }
expect 2 'the printer properties have none' "$bin/wenxui" --machine ui --device --save-devmode x.dm
# --save-devmode's folder is judged with the arguments, as --out's is: before the machine or the sheet.
expect 2 '--save-devmode nowhere/s.dm: its folder nowhere does not exist' "$bin/wenxui" --machine ui-nowhere --save-devmode nowhere/s.dm
[ ! -e ui-nowhere ] || { echo "FAILED: wenxui set a machine up for a --save-devmode it cannot write"; failures=$((failures + 1)); }

# wenxdump: an unknown option is named, the image folder checked before anything is printed.
expect 2 'unknown option --frobnicate' "$bin/wenxdump" --frobnicate a.wenx
# --settings on a stream without a DEVMODE record (every wenxprint stream) says it adds nothing;
# "--" ends the options before a file named like one; one fault is one.
expect 0 '--settings: the stream carries no DEVMODE record' "$bin/wenxdump" --settings a.wenx
cp a.wenx ./-dashed.wenx
expect 0 'no faults' "$bin/wenxdump" --check -- -dashed.wenx
expect 0 '1 fault:' "$bin/wenxdump" junk.wenx
expect 2 '--images plainfile/x: not a folder that can be written' "$bin/wenxdump" --images plainfile/x a.wenx

# A printer whose name the ANSI code page cannot hold ("A№1" under 1252): set-up says what the
# settings files carry, the printer still gets the four presets under the one section "[A?1]", and
# a job says what its header carries for the name and for a title the page cannot hold either.
expect 0 'its settings files and the job header carry it as "A?1"; another printer whose name comes out alike is refused' \
  "$bin/wenxsetup" --root numero machine --driver "TAVEN ostira QT K3600 WENX" --lib-dir "$build/lib" \
  --model "$source/common/tests/data/TV52Q179.WXD" --printer "A№1" --port LPT1:
# "A√1" comes out as "A?1" too: it would share the first printer's section, and is refused.
expect 1 'comes out as "A?1" in the settings files, as the printer "A№1" does' \
  "$bin/wenxsetup" --root numero add-printer --printer "A√1" --driver "TAVEN ostira QT K3600 WENX" --port LPT1:
# A blank after the name is trimmed from the section name when the file is read: refused too.
expect 1 'comes out as "A?1" in the settings files, as the printer "A№1" does' \
  "$bin/wenxsetup" --root numero add-printer --printer "A№1 " --driver "TAVEN ostira QT K3600 WENX" --port LPT1:
[ "$("$bin/wenxsetup" --root numero list | tail -n +2 | wc -l)" = 1 ] \
  || { echo "FAILED: a printer whose name comes out alike was added"; failures=$((failures + 1)); }
printf 'page 1005\nselect WXD_IDC_OTHERS_CHOICE_PRESETNAME "No such preset"\n' > presets.txt
expect 2 'its entries: #0 "Standard", #1 "Two-sided", #2 "2 in 1", #3 "Two-sided, 2 in 1"' \
  "$bin/wenxui" --machine numero --printer "A№1" --script presets.txt
sections=$(grep -a -c '^\[A?1\]' numero/C/_wenx/TV52D470.ini)
[ "$sections" = 1 ] || { echo "FAILED: the settings file holds $sections sections [A?1]"; failures=$((failures + 1)); }
# A rename between two names of one section ("A№1" and "A√1" are both "[A?1]"; a trailing blank is
# trimmed) only records the new name: the user's own fifth preset stays in the list.
cp -a numero renamed
python3 - renamed/C/_wenx/TV52D470.ini << 'PY'
import sys
path = sys.argv[1]
data = open(path, "rb").read()
at = data.index(b"[A?1]\r\n")
section = data[at:].replace(b"Count=4\r\n", b"Count=5\r\nPresetList4=C:\\_wenx\\user0000.qst\r\n"
                            b"PresetList4Name=Mine\r\nPresetList4Comment=\r\n", 1)
open(path, "wb").write(data[:at] + section)
PY
for names in "A№1:A√1" "A√1:A√1 "; do
  expect 0 "renamed the printer \"${names%%:*}\"" "$bin/wenxsetup" --root renamed rename --printer "${names%%:*}" \
    --new-name "${names#*:}"
  kept=$(sed -n '/^\[A?1\]/,/^QualityCount/p' renamed/C/_wenx/TV52D470.ini | grep -a -c '^Count=5\|^PresetList4Name=Mine')
  [ "$kept" = 2 ] || { echo "FAILED: renaming ${names%%:*} to \"${names#*:}\" dropped the user's preset"; failures=$((failures + 1)); }
done
printf 'wxp 1\ntitle "日本"\npage\ntext 600 600 "x"\n' > japanese.wxp
expect 0 'the job header carries the printer name "A№1" as "A?1" (PRINTERNAME) and the title "日本" as "??" (JOBNAME)' \
  "$bin/wenxprint" --machine numero --printer "A№1" --out numero.wenx japanese.wxp
# The title as the job-name line carries it: the code page's '?', apostrophes for double quotes.
printf 'wxp 1\ntitle "日 \\"quoted\\""\npage\ntext 600 600 "x"\n' > quoted.wxp
expect 0 'the title "日 "quoted"" as "? '"'"'quoted'"'"'" (JOBNAME)' "$bin/wenxprint" --machine m --out a.wenx quoted.wxp

# The default printer is recorded with the machine's first printer: adding one keeps it, removing it
# names the next, renaming carries it.
"$bin/wenxprint" --machine fresh-default --out a.wenx one.wxp > /dev/null
expect 0 'added the printer "AAA"' "$bin/wenxsetup" --root fresh-default add-printer --printer AAA --port LPT1: \
  --driver "TAVEN ostira QT K3600 WENX"
expect 0 $'WENX Printer\tLPT1:\tTAVEN ostira QT K3600 WENX\t0x00000041 queued,local\tdefault' "$bin/wenxsetup" --root fresh-default list
expect 0 'printed 1 page on "WENX Printer"' "$bin/wenxprint" --machine fresh-default --out a.wenx one.wxp
expect 0 'renamed the printer "WENX Printer" to "ZZZ"' "$bin/wenxsetup" --root fresh-default rename --printer "WENX Printer" --new-name ZZZ
expect 0 'printed 1 page on "ZZZ"' "$bin/wenxprint" --machine fresh-default --out a.wenx one.wxp
expect 0 'removed the printer "ZZZ" (the default printer is now "AAA")' "$bin/wenxsetup" --root fresh-default remove --printer ZZZ
# A name the spooler cannot take is refused with the rule, before the machine is touched.
expect 2 'the printer name "a\b,c" holds '"'\\'"' and '"','"': a printer'"'"'s name has 1 to 220 characters' \
  "$bin/wenxsetup" --root fresh-default add-printer --printer 'a\b,c' --port LPT1: --driver "TAVEN ostira QT K3600 WENX"
expect 2 'the printer name "a\b,c" holds' "$bin/wenxprint" --machine fresh-name --printer 'a\b,c' --out a.wenx one.wxp
[ ! -e fresh-name ] || { echo "FAILED: a refused printer name made the machine"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "every mistake ends in a message that says what to do"
