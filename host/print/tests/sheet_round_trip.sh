#!/usr/bin/env bash
# Every setting a user changes on the document sheet reaches the job. Each row runs the scripted
# user on the document sheet of the project's printer (one setting), presses OK, saves the DEVMODE
# with wenxui --save-devmode, prints a one-page document with it (wenxprint --devmode) and looks for
# the row's lines in the stream (wenxdump). Each row starts from the same freshly set-up machine, so
# that nothing one row stores (a stamp, a user setting) changes the next.
# Arguments: the build folder and the source folder.
set -uo pipefail
build=$1
source=$2
bin=$build/bin
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
failures=0

printf 'wxp 1\npage\ntext 600 600 "x"\n' > one.wxp
# The machine every row starts from.
"$bin/wenxui" --machine clean --cancel > setup.out 2>&1
[ $? -eq 1 ] || { echo "FAILED: setting up the machine:"; cat setup.out; exit 1; }
# The colour model: the project's model description with the machine-type colour bit set. The
# black-and-white model greys the sheet's colour controls, so the colour rows start from this one.
cp "$source/common/tests/data/TV52Q179.WXD" colour.WXD
printf '\n*OpenUI *WXD_MachineColor: Boolean\n*DefaultWXD_MachineColor: True\n*CloseUI: *WXD_MachineColor\n' >> colour.WXD
"$bin/wenxui" --machine colour --model colour.WXD --cancel > setup.out 2>&1
[ $? -eq 1 ] || { echo "FAILED: setting up the colour machine:"; cat setup.out; exit 1; }

fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

# Judges one row: each wanted line (separated by ";") must be in the job's dump, or, after "ui:",
# in what the sheet showed, matched by grep with the given flag (-F words, -E a pattern); no
# unwanted line may be in the dump.
check_row() {
  local name=$1 dump=$2 ui=$3 wanted=$4 unwanted=$5 uiMatch=$6 line
  local -a lines
  IFS=';' read -r -a lines <<< "$wanted"
  for line in "${lines[@]}"; do
    if [[ $line == ui:* ]]; then
      grep "$uiMatch" -- "${line#ui:}" <<< "$ui" > /dev/null || fail "$name: the sheet did not show \"${line#ui:}\""
    else
      grep -F -- "$line" <<< "$dump" > /dev/null || fail "$name: the job lacks \"$line\""
    fi
  done
  IFS=';' read -r -a lines <<< "$unwanted"
  for line in "${lines[@]}"; do
    [ -z "$line" ] || ! grep -F -- "$line" <<< "$dump" > /dev/null || fail "$name: the job holds \"$line\""
  done
}

# The sheet runs the driver of the build, as the job does: an installed file that differs from the
# build's is brought in step before the sheet opens.
cp -a clean stale
echo '*% changed' >> stale/C/Windows/System32/spool/drivers/x64/3/TV52Q179.WXD
out=$("$bin/wenxui" --machine stale --cancel 2>&1)
grep -F "updated the driver in $work/stale (its files had changed)" <<< "$out" > /dev/null ||
  fail "wenxui left a stale driver file in place: $out"
cmp -s stale/C/Windows/System32/spool/drivers/x64/3/TV52Q179.WXD clean/C/Windows/System32/spool/drivers/x64/3/TV52Q179.WXD ||
  fail "wenxui did not put the build's model description back"

# The table. Fields, separated by '|': the row's name; the sheet script (\n between lines); the
# wenxprint options added to --devmode (the colour model is a machine type the job is told of; a
# row that asks for it runs the sheet on the colour machine too); the lines the job must hold,
# separated by ';'; lines it must not hold, separated by ';'.
# A row whose script line is refused names the refusal after "refused:" in the fourth field.
rows=(
  "paper size|page 1001\nselect 2017 \"A3\"||@PJL SET PAPER = A3;printable 6818x9723 pixels|@PJL SET PAPER = A4"
  "orientation|page 1001\nclick 2027||@PJL SET ORIENTATION = LANDSCAPE|ORIENTATION = PORTRAIT"
  "copies|page 1001\ntype 20579 \"3\"||@PJL SET COPIES = 3|"
  # Copies past 1-999 are refused when the field is left: the warning names the range and the
  # number from before the typing comes back.
  "copies 5000, refused|page 1001\ntype 20579 \"5000\"\nkey VK_TAB\nanswer IDOK||@PJL SET COPIES = 1;ui:text \"The number of copies must be from 1 to 999|COPIES = 999;COPIES = 5000"
  "copies 0, refused|page 1001\ntype 20579 \"0\"\nkey VK_TAB\nanswer IDOK||@PJL SET COPIES = 1;ui:text \"The number of copies must be from 1 to 999|COPIES = 0"
  "duplex, long-edge binding|page 1003\ncheck 20680\nselect 2087 #1||@PJL SET DUPLEX = ON;@PJL SET BINDING = LONGEDGE|DUPLEX = OFF"
  "N-up 2|page 1003\ncheck 20673||@PJL SET NUP = 2;@PJL SET NUPLAYOUT = A|NUP = OFF"
  "N-up 4, the kind picked|page 1003\ncheck 20673\nselect 2083 \"4 in 1\"||@PJL SET NUP = 4;@PJL SET NUPLAYOUT = A|NUP = 2"
  # The order list offers the orders of the chosen kind only: the second 2-up order is B, and
  # with 4 in 1 the second order is the 4-up B.
  "N-up 2, order B|page 1003\ncheck 20673\nselect 2085 #1||@PJL SET NUP = 2;@PJL SET NUPLAYOUT = B|NUP = 4;NUPLAYOUT = A"
  "N-up 4, order B|page 1003\ncheck 20673\nselect 2083 \"4 in 1\"\nselect 2085 #1||@PJL SET NUP = 4;@PJL SET NUPLAYOUT = B|NUP = 2;NUPLAYOUT = A"
  # Two landscape pages stand one above the other: the sheet stores the landscape order, which the
  # job keeps as it is (the driver changes no setting of the DEVMODE) and prints as order A.
  "N-up 2 on a landscape sheet|page 1001\nclick 2027\npage 1003\ncheck 20673||@PJL SET NUP = 2;@PJL SET NUPLAYOUT = A;@PJL SET ORIENTATION = LANDSCAPE|NUP = OFF;the driver changed"
  "N-up 2 landscape, order B|page 1001\nclick 2027\npage 1003\ncheck 20673\nselect 2085 #1||@PJL SET NUP = 2;@PJL SET NUPLAYOUT = B|NUP = 4;NUPLAYOUT = A"
  "N-up 4 on a landscape sheet, order B|page 1001\nclick 2027\npage 1003\ncheck 20673\nselect 2083 \"4 in 1\"\nselect 2085 #1||@PJL SET NUP = 4;@PJL SET NUPLAYOUT = B|NUP = 2;NUPLAYOUT = A"
  "text stamp|page 1003\ncheck 2088\nclick 2091\ntype 2312 \"DRAFT\"\nclick 1||@PJL SET WATERMARK = TEXT;@PJL SET WMKTEXT = \"DRAFT\"|WATERMARK = OFF"
  # Thick paper is listed as the value its stored value reads back as, so the choice survives (and
  # its notice about the tray's media type shows).
  "thick paper|page 1001\nselect 20561 \"Thick\"\nanswer IDOK||@PJL SET MEDIATYPE = THICK|MEDIATYPE = PLAIN"
  # Transparencies feed from the manual feed tray only: Yes takes both, No keeps what was chosen.
  "transparency, Yes|page 1001\nselect 20561 \"Transparency\"\nanswer IDYES||@PJL SET MEDIATYPE = TRANSPARENCY;@PJL SET MEDIASOURCE = MANUALFEED|MEDIATYPE = PLAIN;MEDIASOURCE = AUTO"
  "transparency, No|page 1001\nselect 20561 \"Transparency\"\nanswer IDNO||@PJL SET MEDIATYPE = PLAIN;@PJL SET MEDIASOURCE = AUTO|TRANSPARENCY;MANUALFEED"
  # The basic page's media list is the presets page's: it asks the same and feeds the same.
  "transparency on 1002, Yes|page 1002\nselect 2064 \"Transparency\"\nanswer IDYES||@PJL SET MEDIATYPE = TRANSPARENCY;@PJL SET MEDIASOURCE = MANUALFEED|MEDIATYPE = PLAIN;MEDIASOURCE = AUTO"
  "transparency on 1002, No|page 1002\nselect 2064 \"Transparency\"\nanswer IDNO||@PJL SET MEDIATYPE = PLAIN;@PJL SET MEDIASOURCE = AUTO|TRANSPARENCY;MANUALFEED"
  "sort off|page 1004\nuncheck 20704||@PJL SET COLLATE = OFF|COLLATE = ON"
  "sort on|page 1004\ncheck 20704||@PJL SET COLLATE = ON|COLLATE = OFF"
  "chapters|page 1042\ncheck 2726||@PJL SET CHAPTER = ON|CHAPTER = OFF"
  # A chapter page added in the chapter dialog reaches the job, which reads the list the sheet stored.
  "chapter page 5|page 1042\ncheck 2726\nclick 20739\ntype 2776 \"5\"\nclick 2792\nclick 1||@PJL SET CHAPTER = ON;@PJL SET CHAPTERPAGENUMBER1 = 5|CHAPTER = OFF"
  "reversal|page 1005\ncheck 20765||@PJL SET REVERSAL = ON|REVERSAL = OFF"
  # The widest print area warns first that the print area changes; the pages grow to the model's
  # printable area of A4 at 600 dpi.
  "print area|page 1010\nselect 2152 \"Max\"\nanswer IDOK||printable 4867x6922 pixels|printable 4763x6818"
  "toner save|page 1006\ncheck 20789||@PJL SET ECONOMODE = ON|ECONOMODE = OFF"
  "colour on the colour model|page 1001\nselect 20586 #0|--set xdmMachineTypeColor=1|@PJL SET RENDERMODE = COLOR|GRAYSCALE"
  "mono on the colour model|page 1001\nselect 20586 #1|--set xdmMachineTypeColor=1|@PJL SET RENDERMODE = GRAYSCALE|RENDERMODE = COLOR"
  # The black-and-white model greys the colour list; the job is grey.
  "colour on the black-and-white model|page 1001\nselect 20586 #0||refused:select 20586 #0: control 20586 is disabled;@PJL SET RENDERMODE = GRAYSCALE|RENDERMODE = COLOR"
  # Without a print-notification companion nothing can notify: the check boxes are greyed, and
  # the job's notice line asks for nothing.
  "notice when printed|page 4023\ncheck 21740||refused:check 21740: control 21740 is disabled;@PJL COMMENT NOTIFICATION = \"0x00\"|"
  "notice on errors|page 4023\ncheck 21741||refused:check 21741: control 21741 is disabled;@PJL COMMENT NOTIFICATION = \"0x00\"|"
  # The overlay switch and its dialog's entry are kept in the settings INI, which the job reads.
  "image overlay, entry 3|page 4023\ncheck 21742\nclick 21743\ntype 21767 \"3\"\ntype 21772 \"LOGO\"\nclick 3055\nclick 1||@PJL SET IMAGEOVERLAY = ON;@PJL SET IMAGEOVERLAYNUMBER = 3;@PJL SET IMAGEOVERLAYNAME = \"LOGO\";@PJL SET IMAGEOVERLAYDIRECTION = ROTATED|IMAGEOVERLAY = OFF"
  # A job with the overlay prints unscaled: while the overlay is on, scaling is greyed.
  "scale on 1002 with the overlay on, refused|page 4023\ncheck 21742\npage 1002\ncheck 20618||refused:check 20618: control 20618 is disabled;@PJL SET PAPER = A4|SCALETYPE"
  # The job type and the job strings of the job-type dialog travel in the job header; the account
  # of the stream does not show the password (the raw job is looked at below).
  "Proof|page 1001\nselect 2032 \"Proof\"||@PJL SET JOBTYPE = PROOF|JOBTYPE = NORMAL;USERID;JOBPASSWORD"
  # Hold asks the password a second time before the dialog closes.
  "Hold with ID, name, password|page 1001\nselect 2032 \"Hold\"\nclick 20583\ntype 2241 \"USER1\"\ntype 3058 \"Q3 report\"\ntype 3108 \"4321\"\nclick 1\ntype 21524 \"4321\"\nclick 1||@PJL SET JOBTYPE = HOLD;@PJL SET USERID = \"USER1\";@PJL SET JOBDOCUMENT = \"Q3 report\";@PJL SET JOBPASSWORD = \"(set, not shown)\"|JOBTYPE = NORMAL;4321"
  # A scale typed on the presets page scales by that percentage; the output size is a line of its
  # own beside the paper the document is laid out on.
  "scale 50 on 1001|page 1001\ntype 20572 \"50\"||@PJL SET SCALETYPE = PAPERSCALE;@PJL SET PAPERSCALEW = 50;@PJL SET PAPERSCALEH = 50|"
  "output size A5|page 1002\nselect 2053 \"A5\"||@PJL SET OUTPUTSIZE = A5;@PJL SET PAPER = A4|PAPER = A5"
  # Each scale type names itself; only the percentage types send percentages.
  "scale to fit the paper|page 1002\ncheck 20618\nselect 20619 #1||@PJL SET SCALETYPE = PAPERDEFSCALE|PAPERSCALEW;PAPERSCALEH"
  "scale width and height apart|page 1002\ncheck 20618\nselect 20619 #2\ntype 20613 \"50\"||@PJL SET SCALETYPE = PAPERSCALEHV;@PJL SET PAPERSCALEW = 50;@PJL SET PAPERSCALEH = 100|"
  # The basic page's scale edits, type and centering are greyed while its Scale switch is off.
  "scale 50 on 1002 with Scale off|page 1002\ntype 20613 \"50\"||refused:type 20613 \"50\": control 20613 is disabled;@PJL SET PAPER = A4|SCALETYPE;PAPERSCALEW = 50"
  # Each cover dialog's tray, sides and media are sent under its switch.
  "cover, tray 1, both sides, recycled|page 1042\ncheck 2071\nclick 20733\nselect 2440 #0\nclick 2436\nselect 2861 #1\nclick 1||@PJL SET COVER = ON;@PJL SET COVERSOURCE = TRAY1;@PJL SET COVERPRINT = DUPLEX;@PJL SET COVERMEDIATYPE = RECYCLED|@PJL SET COVER = OFF"
  "back cover, tray 2, both sides, recycled|page 1042\ncheck 20734\nclick 20735\nselect 2752 #1\nclick 2745\nselect 2865 #1\nclick 1||@PJL SET BACKCOVER = ON;@PJL SET BACKCOVERSOURCE = TRAY2;@PJL SET BACKCOVERPRINT = DUPLEX;@PJL SET BACKCOVERMEDIATYPE = RECYCLED|BACKCOVER = OFF"
  "inside cover, tray 2, printed, recycled|page 1042\ncheck 20736\nclick 20737\nselect 2846 #1\nclick 2857\nselect 2855 #1\nclick 1||@PJL SET INSIDECOVER = ON;@PJL SET INSIDECOVERSOURCE = TRAY2;@PJL SET INSIDECOVERPRINT = SIMPLEX;@PJL SET INSIDECOVERMEDIATYPE = RECYCLED|INSIDECOVER = OFF"
  "slip sheet, tray 2, printed, recycled|page 1042\ncheck 2073\nclick 20741\nselect 2443 #1\nclick 2448\nselect 2863 #1\nclick 1||@PJL SET SLIPSHEET = ON;@PJL SET SLIPSHEETSOURCE = TRAY2;@PJL SET SLIPSHEETPRINT = SIMPLEX;@PJL SET SLIPSHEETMEDIATYPE = RECYCLED|SLIPSHEET = OFF"
  # The quality page's balance is the resolution: Fine prints at 1200 dots.
  "balance Fine|page 1006\nclick 2131||@PJL SET RESOLUTION = 1200;@PJL SET PRINTBALANCE = FINE|RESOLUTION = 600"
  "balance Fine then Fast|page 1006\nclick 2131\nclick 2132||@PJL SET RESOLUTION = 600;@PJL SET PRINTBALANCE = FAST|RESOLUTION = 1200"
  "print mode photo|page 1006\nclick 2126||@PJL SET PRINTMODE = PHOTO|PRINTMODE = STANDARD"
  # With the margin function off the margin edits are greyed and the job's margins read 0. The
  # README's machine shows lengths in inches, its locale's unit: half an inch is 300 dots of the job.
  "face 0.5 in, Margin off|page 1003\ntype 20664 \"0.5\"||refused:type 20664 \"0.5\": control 20664 is disabled;@PJL SET MARGINODD = 0|MARGINODD = 300"
  "face 0.5 in, Margin on|page 1003\ncheck 20662\ntype 20664 \"0.5\"||@PJL SET MARGINODD = 300|MARGINODD = 0"
  # Duplex checked on transparencies asks first: OK keeps two-sided printing on plain paper,
  # Cancel prints one-sided on the transparencies.
  "duplex on transparency, OK|page 1001\nselect 2007 \"Manual\"\nselect 20561 \"Transparency\"\npage 1003\ncheck 20680\nanswer IDOK||@PJL SET DUPLEX = ON;@PJL SET MEDIATYPE = PLAIN|DUPLEX = OFF;MEDIATYPE = TRANSPARENCY"
  "duplex on transparency, Cancel|page 1001\nselect 2007 \"Manual\"\nselect 20561 \"Transparency\"\npage 1003\ncheck 20680\nanswer IDCANCEL||@PJL SET DUPLEX = OFF;@PJL SET MEDIATYPE = TRANSPARENCY|DUPLEX = ON"
  # A user size saved in the user-size dialog (opened from the initial settings page, its display
  # unit set to millimetres) is listed by its name and printed in its size, 150 x 200 mm at 600 dpi.
  "user size 150 x 200 by name|page 1010\nclick 20815\nselect 2364 #0\nclick 20985\nclick 2182\nclick 1\ntype 2365 \"Card\"\ntype 2224 \"150\"\ntype 2220 \"200\"\nclick 1\npage 1001\nselect 2017 \"Card\"||@PJL SET PAPER = CUSTOM;@PJL SET CUSTOMPAPERNAME = \"Card\";printable 3543x4724 pixels|PAPER = A4"
  # "Input" asks for the size at once; the size entered in millimetres is the job's.
  "custom size 150 x 200 entered|page 1001\nselect 2017 \"Input\"\nclick 21379\nclick 2182\nclick 1\ntype 2683 \"200\"\ntype 2690 \"150\"\nclick 1||@PJL SET PAPER = CUSTOM;printable 3543x4724 pixels|PAPER = A4;CUSTOMPAPERNAME;printable 4960x7015"
)

n=0
for row in "${rows[@]}"; do
  IFS='|' read -r name script printArgs wanted unwanted <<< "$row"
  n=$((n + 1))
  start=clean
  [[ $printArgs == *xdmMachineTypeColor=1* ]] && start=colour
  rm -rf m && cp -a "$start" m
  printf "$script\n" > "row$n.txt"
  refused=
  if [[ $wanted == refused:* ]]; then
    refused=${wanted%%;*}
    refused=${refused#refused:}
    wanted=${wanted#*;}
  fi
  # A row that looks for what the sheet showed ("ui:" lines) reads the sheet's log.
  logArg=
  [[ $wanted == *ui:* ]] && logArg=--log
  # shellcheck disable=SC2086  # no option or one word
  ui=$("$bin/wenxui" --machine m --script "row$n.txt" $logArg --save-devmode "row$n.dm" 2>&1)
  status=$?
  if [ -n "$refused" ]; then
    # The refused line fails the script: the sheet is cancelled, the DEVMODE it was given saved.
    if [ $status -ne 2 ] || ! grep -F -- "$refused" <<< "$ui" > /dev/null; then
      fail "$name: wanted the script refused with \"$refused\" (status $status):"
      echo "$ui" | sed 's/^/    /'
      continue
    fi
    "$bin/wenxui" --machine m --cancel --save-devmode "row$n.dm" > /dev/null 2>&1
  elif [ $status -ne 0 ]; then
    fail "$name: the sheet did not end with OK (status $status):"
    echo "$ui" | sed 's/^/    /'
    continue
  fi
  # shellcheck disable=SC2086  # the options are words
  if ! out=$("$bin/wenxprint" --machine m --devmode "row$n.dm" $printArgs --out "row$n.wenx" one.wxp 2>&1); then
    fail "$name: wenxprint failed:"
    echo "$out" | sed 's/^/    /'
    continue
  fi
  # The sheet's DEVMODE is the driver's own: the job takes every setting of it as it is.
  grep -F -- "the driver changed" <<< "$out" > /dev/null && fail "$name: $(grep -F -- "the driver changed" <<< "$out")"
  # What wenxprint says of the DEVMODE (a setting the driver changed) is looked for as the job's lines are.
  dump=$("$bin/wenxdump" "row$n.wenx" 2>&1; echo "$out")
  echo "$dump" > "row$n.dump"
  check_row "$name" "$dump" "$ui" "$wanted" "$unwanted" -F
done

# The password reaches the printer as typed: only the account of the stream hides it.
hold=$(grep -l 'JOBTYPE = HOLD' row*.dump 2>/dev/null | head -1)
[ -n "$hold" ] && grep -aF '@PJL SET JOBPASSWORD = "4321"' "${hold%.dump}.wenx" > /dev/null ||
  fail "Hold with ID, name, password: the job does not carry the password as typed"
# The saved DEVMODE holds it as typed too: only its owner may read the file.
[ -n "$hold" ] && [ "$(stat -c %a "${hold%.dump}.dm")" = 600 ] ||
  fail "Hold with ID, name, password: the saved DEVMODE holding the password is not 0600"

# The finisher is installed by its name in the printer sheet's option list (page 1011), a list of
# item data whose entries show the names their owner draws; the document sheet then offers the
# staples, picked by the words beside their pictures, and the job staples so, in either
# orientation. Fields as above, without the wenxprint options; a wanted line after "ui:" is a pattern
# (grep -E) looked for in what the sheet logged and the settings it lists (wenxui --log --settings).
finisher_rows=(
  "staples by their words|page 1004\ncheck 20709\nselect 2100 \"Two on the left\"|@PJL SET STAPLE = ON;@PJL SET STAPLEPOSITION = LEFTDOUBLE|"
  "staples on a landscape sheet|page 1001\nclick 2027\npage 1004\ncheck 20709\nselect 2100 \"Two on the left\"|@PJL SET STAPLE = ON;@PJL SET STAPLEPOSITION = LEFTDOUBLE;@PJL SET ORIENTATION = LANDSCAPE|STAPLEPOSITION = TOPLEFT"
  "punch on a landscape sheet|page 1001\nclick 2027\npage 1004\ncheck 20713|@PJL SET ORIENTATION = LANDSCAPE|"
  # Transparency taken while stapling: Yes to the manual feed tray, then the notice that stapling
  # is turned off.
  "staples, then transparency with Yes|page 1004\ncheck 20709\npage 1001\nselect 20561 \"Transparency\"\nanswer IDYES\nanswer IDOK|@PJL SET MEDIATYPE = TRANSPARENCY;ui:text \"Stapling and punching are turned off with this setting.\"|STAPLE = ON"
  # Stapling checked on transparencies: OK to the notice turns it off again.
  "staples on transparency, OK|page 1001\nselect 2007 \"Manual\"\nselect 20561 \"Transparency\"\npage 1004\ncheck 20709\nanswer IDOK|@PJL SET MEDIATYPE = TRANSPARENCY;ui: xdmFuncSelectStaple +0$|STAPLE = ON"
  # Punching goes off on transparencies as stapling does, with the same notice, in either order.
  "punch, then transparency with Yes|page 1004\ncheck 20713\npage 1001\nselect 20561 \"Transparency\"\nanswer IDYES\nanswer IDOK|@PJL SET MEDIATYPE = TRANSPARENCY;ui:text \"Stapling and punching are turned off with this setting.\"|PUNCH = ON"
  "punch on transparency, OK|page 1001\nselect 2007 \"Manual\"\nselect 20561 \"Transparency\"\npage 1004\ncheck 20713\nanswer IDOK|@PJL SET MEDIATYPE = TRANSPARENCY;ui:text \"Stapling and punching are turned off with this setting.\";ui: xdmFuncSelectPunch +0$|PUNCH = ON"
)
printf 'page 1011\nselect 2164 "Pembra finisher"\nselect 2164 "Punch unit"\n' > finisher.txt
for row in "${finisher_rows[@]}"; do
  IFS='|' read -r name script wanted unwanted <<< "$row"
  n=$((n + 1))
  rm -rf m && cp -a clean m
  if ! ui=$("$bin/wenxui" --machine m --device --script finisher.txt 2>&1); then
    fail "$name: the finisher by name: the printer sheet did not end with OK:"
    echo "$ui" | sed 's/^/    /'
    continue
  fi
  printf "$script\n" > "row$n.txt"
  if ! ui=$("$bin/wenxui" --machine m --script "row$n.txt" --log --settings --save-devmode "row$n.dm" 2>&1); then
    fail "$name: the document sheet did not end with OK:"
    echo "$ui" | sed 's/^/    /'
    continue
  fi
  if ! out=$("$bin/wenxprint" --machine m --devmode "row$n.dm" --out "row$n.wenx" one.wxp 2>&1); then
    fail "$name: wenxprint failed:"
    echo "$out" | sed 's/^/    /'
    continue
  fi
  grep -F -- "the driver changed" <<< "$out" > /dev/null && fail "$name: $(grep -F -- "the driver changed" <<< "$out")"
  dump=$("$bin/wenxdump" "row$n.wenx" 2>&1)
  check_row "$name" "$dump" "$ui" "$wanted" "$unwanted" -E
done

# A DEVMODE holding a value the printer's model does not offer: the print tool names what the
# driver changed. The other machine's model lists thick paper under the second of the two values
# that share its stored value, so the stored value reads back as one it does not list.
sed 's/IDS_MEDIATYPE_THICK1_HALF/IDS_MEDIATYPE_THICK/' "$source/common/tests/data/TV52Q179.WXD" > otherthick.WXD
"$bin/wenxui" --machine otherthick --model otherthick.WXD --cancel > setup.out 2>&1
rm -rf m && cp -a clean m
printf 'page 1001\nselect 20561 "Thick"\nanswer IDOK\n' > thick.txt
"$bin/wenxui" --machine m --script thick.txt --save-devmode thick.dm > /dev/null 2>&1
out=$("$bin/wenxprint" --machine otherthick --devmode thick.dm --out thick.wenx one.wxp 2>&1)
grep -F "the driver changed xdmMediaType 257 to 1 (PLAIN)" <<< "$out" > /dev/null ||
  fail "wenxprint did not say that the driver changed the DEVMODE's media type: $out"
n=$((n + 1))

[ "$failures" -eq 0 ] && echo "all $n round trips passed"
[ "$failures" -eq 0 ]
