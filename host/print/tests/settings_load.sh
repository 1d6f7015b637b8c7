#!/usr/bin/env bash
# Many tools on one printer at once: 4 wenxprint, 2 wenxui --document and 2 wenxapiclient per round,
# each reading and rewriting the printer's settings files while the others replace them. Every run
# must end with status 0, none may call a sound settings file damaged, and no ".bad" copy may be
# left beside it.
# Arguments: the build folder and the source folder; WENX_LOAD_ROUNDS sets the number of rounds.
set -uo pipefail
build=$1
bin=$build/bin
rounds=${WENX_LOAD_ROUNDS:-200}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"

printf 'wxp 1\npage\ntext 600 600 "x"\n' > one.wxp
# The machine and its printer, and the sheet's first-run notice answered once, before the load.
"$bin/wenxprint" --machine m --printer Desk --out first.wenx one.wxp > setup.log 2>&1 \
  || { echo "FAILED: the machine could not be set up:"; cat setup.log; exit 1; }
"$bin/wenxui" --machine m --printer Desk --device > setup.log 2>&1 \
  || { echo "FAILED: the first printer sheet:"; cat setup.log; exit 1; }

failures=0
for ((round = 1; round <= rounds; round++)); do
  pids=()
  for i in 1 2 3 4; do
    "$bin/wenxprint" --machine m --printer Desk --out "p$i.wenx" one.wxp > "p$i.log" 2>&1 &
    pids+=($!)
  done
  for i in 1 2; do
    "$bin/wenxui" --machine m --printer Desk --document > "u$i.log" 2>&1 &
    pids+=($!)
    "$bin/wenxapiclient" --machine m --printer Desk > "a$i.log" 2>&1 &
    pids+=($!)
  done
  bad=0
  for pid in "${pids[@]}"; do wait "$pid" || bad=1; done
  if [ "$bad" -ne 0 ] || grep -l 'damaged' ./*.log > /dev/null 2>&1 || compgen -G 'm/C/_wenx/*.bad*' > /dev/null; then
    echo "FAILED in round $round of $rounds:"
    for log in p1 p2 p3 p4 u1 u2 a1 a2; do
      if grep -q 'damaged' "$log.log" || [ "$bad" -ne 0 ]; then tail -n 5 "$log.log" | sed "s/^/    $log: /"; fi
    done
    ls m/C/_wenx/*.bad* 2> /dev/null | sed 's/^/    kept: /'
    failures=$((failures + 1))
    break
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "$rounds rounds of 8 tools on one printer: every run ended well, no settings file called damaged"
