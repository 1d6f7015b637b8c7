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
expect 0 "--root DIR" "$bin/wenxapiclient" --help
expect 0 "add-connection" "$bin/wenxsetup" --help

# A new machine gets its one printer, under the name asked for; names then match without regard
# to case, and a typo is refused with the machine's printers.
expect 0 'with the printer "Second"' "$bin/wenxprint" --machine m --printer Second --out a.wenx one.wxp
expect 0 'printed 1 page on "Second"' "$bin/wenxprint" --machine m --printer second --out a.wenx one.wxp
expect 1 'no printer "Nope" in' "$bin/wenxprint" --machine m --printer Nope --out a.wenx one.wxp
expect 1 'its printers: "Second"' "$bin/wenxprint" --machine m --printer Nope --out a.wenx one.wxp
expect 0 $'Second\tLPT1:\tTAVEN ostira QT K3600 WENX\t0x00000041 queued,local\tdefault' "$bin/wenxsetup" --machine m list
expect 0 $'printer\tport\tdriver\tattributes' "$bin/wenxsetup" --root m list
expect 1 "no machine at $work/nowhere" "$bin/wenxsetup" --root nowhere list
# --root and $WINPLAT_ROOT name the machine for wenxprint as for the other tools.
expect 0 'printed 1 page on "Second"' "$bin/wenxprint" --root m --out a.wenx one.wxp
expect 0 'printed 1 page on "Second"' env WINPLAT_ROOT="$work/m" "$bin/wenxprint" --out a.wenx one.wxp
expect 1 'stopped: no printer "Nope" on this machine' "$bin/wenxapiclient" --machine m --printer Nope

# Settings: an unknown one is a usage error; one the driver changes is said.
expect 2 'unknown setting "dmCopys"' "$bin/wenxprint" --machine m --set dmCopys=2 --out a.wenx one.wxp
expect 0 'the driver changed the setting dmCopies 1000 -> 1' "$bin/wenxprint" --machine m --set dmCopies=1000 --out a.wenx one.wxp
expect 2 'the value is not valid UTF-8' "$bin/wenxprint" --machine m --set $'xdmOwnerName=\xff' --out a.wenx one.wxp

# The printer's job settings with the values the model allows.
expect 0 $'\tdmCopies\t1' "$bin/wenxprint" --machine m --list-settings
expect 0 $'\tdmOrientation\t1\t1=' "$bin/wenxprint" --machine m --list-settings

# Documents: a byte-order mark is skipped; mistakes name the line and what to do.
printf '\xef\xbb\xbfwxp 1\npage\ntext 600 600 "x"\n' > bom.wxp
expect 0 'printed 1 page' "$bin/wenxprint" --machine m --out a.wenx bom.wxp
printf 'wxp 1\npage\nscribble 1 2\n' > unknown.wxp
expect 1 'line 3: scribble: unknown statement' "$bin/wenxprint" --machine m --out a.wenx unknown.wxp
printf 'wxp 1\ntitle "Gr\xfc\xdfe"\npage\n' > latin1.wxp
expect 1 'line 2: title: the title is not valid UTF-8' "$bin/wenxprint" --machine m --out a.wenx latin1.wxp
printf 'wxp 1\npage\nimage missing.bmp 0 0\n' > missing.wxp
expect 1 'line 3: image missing.bmp: cannot read' "$bin/wenxprint" --machine m --out a.wenx missing.wxp
printf 'wxp 1\nescape passthrough "ABC"\npage\ntext 600 600 "x"\n' > raw.wxp
expect 1 'line 2: escape passthrough needs raw mode: --set 704=1' "$bin/wenxprint" --machine m --out a.wenx raw.wxp
expect 0 'printed 1 page' "$bin/wenxprint" --machine m --set 704=1 --out a.wenx raw.wxp
printf 'wxp 1\npage\npen geometric width=40 dash=100,50\nline 0 600 3000 600\n' > wide.wxp
expect 1 'DrvStrokePath failed at line 4' "$bin/wenxprint" --machine m --out a.wenx wide.wxp

# The stream to standard output, read by wenxdump from standard input.
"$bin/wenxprint" --machine m --out - one.wxp 2>/dev/null > piped.wenx
expect 0 'no faults' "$bin/wenxdump" --check piped.wenx
[ ! -e ./- ] || { echo "FAILED: --out - wrote a file named -"; failures=$((failures + 1)); }

# A machine folder that cannot be written is named.
mkdir locked && chmod a-w locked
if [ "$(id -u)" -ne 0 ]; then
  expect 1 "cannot write the machine folder $work/locked" "$bin/wenxprint" --machine locked --out a.wenx one.wxp
fi
# A machine in use: the second program says so and waits for the first.
flock m/.wenxsetup.lock sleep 2 &
sleep 0.3
expect 0 'is in use by another program; waiting for it' "$bin/wenxprint" --machine m --out a.wenx one.wxp
wait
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
printf '[Second]\r\nCount=2\r\nPresetList0=C:\\_wenx\\a.qst\r\n' > "$ini"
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

# Pages as pictures: the bands of each page joined into one PNG, in raster mode and for a vector job.
expect 0 'wrote 1 page picture into pics (the pages printed once more in raster mode)' \
  "$bin/wenxprint" --machine m --out a.wenx --page-images pics one.wxp
expect 0 'wrote 1 page picture into rpics' "$bin/wenxprint" --machine m --raster --out a.wenx --page-images rpics one.wxp
for picture in pics/page-0001.png rpics/page-0001.png; do
  [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || { echo "FAILED: $picture is not a PNG file"; failures=$((failures + 1)); }
done
expect 1 '--page-images plainfile: not a folder that can be written' \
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
expect 1 'is not 1-250 letters' "$bin/wenxsetup" --root m add-filter --id '../x' --library "$build/lib/wenx_output_filter.so"

# wenxdump: an unknown option is named, the image folder checked before anything is printed.
expect 2 'unknown option --frobnicate' "$bin/wenxdump" --frobnicate a.wenx
expect 2 '--images plainfile/x: not a folder that can be written' "$bin/wenxdump" --images plainfile/x a.wenx

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "every mistake ends in a message that says what to do"
