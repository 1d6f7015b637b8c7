#!/usr/bin/env bash
# Times `wenxprint` against another project's PDL encoder (Ghostscript's colour PCL XL device at
# 600 dpi) on the same pages: the vector mix of bench/mix (per page 200 filled rectangles, 100
# stroked curves, 40 lines of text, one stretched picture). Both run as whole processes in pairs,
# one after the other; the script prints each one's median time, the median of the pairs' speed
# ratios (a pair shares the machine's load of its moment, so the ratio holds on a busy machine),
# in wall time and in CPU time (user + system) side by side (on a busy machine the two part: the
# CPU ratio is the work, the wall ratio also the waits), the peak memory of each (maximum resident
# size of one run, from /usr/bin/time) and their ratio. Each pair is followed by a 1-page job of the same mix
# and mode: its CPU time as a share of the whole job's, the median of those pairs, is what a job
# costs before its first page. Not part of CTest or CI.
#
# usage: bench/compare_pdl.sh [-b BUILD_DIR] [-B PARENT_BUILD_DIR] [-p PAGES] [-n RUNS] [-c CPUS] [-r]
#   -b  the build folder holding bin/wenxprint (default: build)
#   -B  a second build (the parent commit's, say) run in each round too, alternating with the first:
#       its CPU ratio against gs, the median of the rounds' CPU ratios of the two builds, and its
#       peak memory and memory ratio against gs
#   -p  pages of the mix (default 100)
#   -n  pairs of runs (default 11)
#   -c  CPUs to pin both programs to with taskset (default: not pinned)
#   -r  wenxprint prints in raster mode (--raster): the engine draws each band
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/../build"
pages=100
runs=11
cpus=""
raster=()
parent=""
while getopts "b:B:p:n:c:rh" opt; do
  case "$opt" in
    b) build="$OPTARG" ;;
    B) parent="$OPTARG" ;;
    p) pages="$OPTARG" ;;
    n) runs="$OPTARG" ;;
    c) cpus="$OPTARG" ;;
    r) raster=(--raster) ;;
    *) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done

wenxprint="$build/bin/wenxprint"
[[ -x "$wenxprint" ]] || { echo "compare_pdl.sh: no $wenxprint (build the wenxprint target first)" >&2; exit 2; }
[[ -z "$parent" || -x "$parent/bin/wenxprint" ]] || { echo "compare_pdl.sh: no $parent/bin/wenxprint" >&2; exit 2; }
command -v gs > /dev/null || { echo "compare_pdl.sh: gs is not installed (apt-get install ghostscript)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "compare_pdl.sh: /usr/bin/time is not installed (apt-get install time)" >&2; exit 2; }
command -v python3 > /dev/null || { echo "compare_pdl.sh: python3 writes the documents and times the runs; it is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/mix/gen_vector_wxp.py" "$pages" "$work" > "$work/doc.wxp"
python3 "$here/mix/gen_vector_ps.py" "$pages" > "$work/doc.ps"
python3 "$here/mix/gen_vector_wxp.py" 1 "$work" > "$work/one.wxp"

pin=()
[[ -n "$cpus" ]] && pin=(taskset -c "$cpus")
wenx_cmd=("${pin[@]}" "$wenxprint" "${raster[@]}" --machine "$work/machine" --out "$work/out.wenx" "$work/doc.wxp")
one_cmd=("${pin[@]}" "$wenxprint" "${raster[@]}" --machine "$work/machine" --out "$work/one.wenx" "$work/one.wxp")
parent_cmd=("${pin[@]}" "$parent/bin/wenxprint" "${raster[@]}" --machine "$work/parent-machine" --out "$work/parent.wenx" "$work/doc.wxp")
gs_cmd=("${pin[@]}" gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pxlcolor -r600 -sOutputFile="$work/out.pxl" "$work/doc.ps")

# The first print sets up the machine; neither program is timed cold.
"${wenx_cmd[@]}" > /dev/null
"${gs_cmd[@]}"
[[ -z "$parent" ]] || "${parent_cmd[@]}" > /dev/null

# Peak memory: the maximum resident size of one run of each, through /usr/bin/time, whose own
# start is small beside either program.
peak_kib() {
  /usr/bin/time -f "%M" -o "$work/mem" "$@" > /dev/null
  cat "$work/mem"
}
wenx_kb=$(peak_kib "${wenx_cmd[@]}")
gs_kb=$(peak_kib "${gs_cmd[@]}")
parent_kb=""
[[ -z "$parent" ]] || parent_kb=$(peak_kib "${parent_cmd[@]}")

# One timed run: appends "wall-seconds cpu-seconds" to the file named first, both taken by the
# spawning process from the run's own start, end and resource use, to the microsecond
# (/usr/bin/time gives CPU in hundredths, too coarse for a job of a tenth of a second).
cat > "$work/timed.py" << 'PY'
import os, sys, time
into, command = sys.argv[1], sys.argv[2:]
start = time.perf_counter()
pid = os.posix_spawnp(command[0], command, os.environ,
                      file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
_, status, usage = os.wait4(pid, 0)
wall = time.perf_counter() - start
with open(into, "a") as out:
    out.write(f"{wall:.6f} {usage.ru_utime + usage.ru_stime:.6f}\n")
sys.exit(0 if status == 0 else 1)
PY
timed() { python3 "$work/timed.py" "$@"; }
for ((i = 0; i < runs; ++i)); do
  timed "$work/wenx.times" "${wenx_cmd[@]}"
  timed "$work/gs.times" "${gs_cmd[@]}"
  timed "$work/one.times" "${one_cmd[@]}"
  [[ -z "$parent" ]] || timed "$work/parent.times" "${parent_cmd[@]}"
done
load=$(cut -d' ' -f1-3 /proc/loadavg)

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
wenx_s=$(cut -d' ' -f1 "$work/wenx.times" | median)
gs_s=$(cut -d' ' -f1 "$work/gs.times" | median)
# Line i of each file is pair i.
pair_ratio=$(paste -d' ' "$work/gs.times" "$work/wenx.times" | awk '{ printf "%.6f\n", $1 / $3 }' | median)
ratios=$(paste -d' ' "$work/gs.times" "$work/wenx.times" | awk '{ printf "%.2f ", $1 / $3 }' | tr ' ' '\n' | sort -g | tr '\n' ' ')
wenx_cpu=$(cut -d' ' -f2 "$work/wenx.times" | median)
gs_cpu=$(cut -d' ' -f2 "$work/gs.times" | median)
one_cpu=$(cut -d' ' -f2 "$work/one.times" | median)
cpu_ratio=$(paste -d' ' "$work/gs.times" "$work/wenx.times" | awk '$4 > 0 { printf "%.6f\n", $2 / $4 }' | median)
cpu_ratios=$(paste -d' ' "$work/gs.times" "$work/wenx.times" | awk '$4 > 0 { printf "%.2f ", $2 / $4 }' | tr ' ' '\n' | sort -g | tr '\n' ' ')
one_share=$(paste -d' ' "$work/one.times" "$work/wenx.times" | awk '$4 > 0 { printf "%.6f\n", 100 * $2 / $4 }' | median)
one_shares=$(paste -d' ' "$work/one.times" "$work/wenx.times" | awk '$4 > 0 { printf "%.0f%% ", 100 * $2 / $4 }' | tr ' ' '\n' | sort -g | tr '\n' ' ')
wenx_bytes=$(stat -c %s "$work/out.wenx")
gs_bytes=$(stat -c %s "$work/out.pxl")

printf "vector mix of %d pages%s, %d alternating pairs%s, load average %s\n" "$pages" "${raster:+ in raster mode}" "$runs" "${cpus:+, pinned to CPUs $cpus}" "$load"
printf "  wenxprint        median %.4f s  CPU %.3f s  peak %6.1f MiB  stream %d bytes\n" "$wenx_s" "$wenx_cpu" "$(awk -v k="$wenx_kb" 'BEGIN { print k / 1024 }')" "$wenx_bytes"
printf "  gs -sDEVICE=pxlcolor -r600  median %.4f s  CPU %.3f s  peak %6.1f MiB  stream %d bytes\n" "$gs_s" "$gs_cpu" "$(awk -v k="$gs_kb" 'BEGIN { print k / 1024 }')" "$gs_bytes"
printf "  speed ratio (gs time / wenxprint time), median of the pairs: %.2fx wall (pairs, sorted: %s)\n" "$pair_ratio" "${ratios% }"
printf "                                                             %.2fx CPU  (pairs, sorted: %s)\n" "$cpu_ratio" "${cpu_ratios% }"
printf "  a 1-page job's CPU (median %.3f s) as a share of the %d-page job's, median of the pairs: %.1f%% (sorted: %s)\n" "$one_cpu" "$pages" "$one_share" "${one_shares% }"
if [[ -n "$parent" ]]; then
  parent_ratio=$(paste -d' ' "$work/gs.times" "$work/parent.times" | awk '$4 > 0 { printf "%.6f\n", $2 / $4 }' | median)
  parent_ratios=$(paste -d' ' "$work/gs.times" "$work/parent.times" | awk '$4 > 0 { printf "%.2f ", $2 / $4 }' | tr ' ' '\n' | sort -g | tr '\n' ' ')
  gain=$(paste -d' ' "$work/parent.times" "$work/wenx.times" | awk '$4 > 0 { printf "%.6f\n", $2 / $4 }' | median)
  printf "  %s: %.2fx CPU against gs (pairs, sorted: %s)\n" "$parent" "$parent_ratio" "${parent_ratios% }"
  printf "  CPU of %s / CPU of %s, median of the rounds: %.2fx\n" "$parent" "$build" "$gain"
  printf "  %s: peak %.1f MiB, memory ratio (its peak / gs peak): %.2f\n" "$parent" \
    "$(awk -v k="$parent_kb" 'BEGIN { print k / 1024 }')" "$(awk -v a="$parent_kb" -v b="$gs_kb" 'BEGIN { print a / b }')"
fi
printf "  memory ratio (wenxprint peak / gs peak): %.2f\n" "$(awk -v a="$wenx_kb" -v b="$gs_kb" 'BEGIN { print a / b }')"
