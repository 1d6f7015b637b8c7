#!/usr/bin/env bash
# Inputs per CPU-second of each fuzz target, in a fuzz build of its own (clang, -DWENX_FUZZ=ON,
# RelWithDebInfo; CI runs the same targets from its instrumented Debug build): each target runs on a copy of its corpus for a fixed time, with its own
# options as CI passes them, and the script prints the inputs it ran, the CPU seconds it took
# (user + system, from /usr/bin/time) and their quotient. Goal: at least 1,000 inputs per
# CPU-second for every target. Not part of CTest or CI.
#
# usage: bench/fuzz_rates.sh [-b BUILD_DIR] [-p PARENT_BUILD_DIR] [-n ROUNDS] [-t SECONDS] [-c CPUS] [TARGET...]
#   -b  the fuzz build folder (default: build-fuzz; configured and built when missing)
#   -p  a fuzz build of the parent commit, already built: each round runs every target there too,
#       alternating with this build, so that the machine's load moves both alike
#   -n  rounds (default 1)
#   -t  seconds each target runs (default 10)
#   -c  CPUs to pin the targets to with taskset (default: not pinned)
#   TARGET  the targets to run (default: every fuzz/*_fuzz.cpp)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
src="$here/.."
build="$src/build-fuzz"
parent=""
rounds=1
seconds=10
cpus=""
while getopts "b:p:n:t:c:h" opt; do
  case "$opt" in
    b) build="$OPTARG" ;;
    p) parent="$OPTARG" ;;
    n) rounds="$OPTARG" ;;
    t) seconds="$OPTARG" ;;
    c) cpus="$OPTARG" ;;
    *) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
# Each target runs from a folder of its own: a build folder given relative to here is made whole.
[[ "$build" == /* ]] || build="$PWD/$build"
[[ -z "$parent" || "$parent" == /* ]] || parent="$PWD/$parent"
[[ -x /usr/bin/time ]] || { echo "fuzz_rates.sh: /usr/bin/time is not installed (apt-get install time)" >&2; exit 2; }
command -v clang++ > /dev/null || { echo "fuzz_rates.sh: clang++ is not installed" >&2; exit 2; }

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for f in "$src"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
if [[ ! -f "$build/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DWENX_FUZZ=ON -DWENX_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
pin=()
[[ -n "$cpus" ]] && pin=(taskset -c "$cpus")
"${pin[@]}" cmake --build "$build" --target "${targets[@]}" > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# start_s is what the target takes to start and read its corpus without new inputs (a run of
# -runs=0 on the same corpus); steady/cpu_s leaves it out, which matters on a loaded machine where
# a run of a few wall seconds gets little more CPU time than that.
printf '%-5s %-6s %-28s %10s %10s %12s %8s %13s\n' round build target inputs cpu_s inputs/cpu_s start_s steady/cpu_s
# One target in one build: its inputs a CPU-second. Each build runs with its own libraries.
run_one() {
  local round=$1 which=$2 dir_build=$3 t=$4
  local dir="$work/$which-$round-$t"
  rm -rf "$dir"
  mkdir -p "$dir/corpus"
  [[ -d "$src/fuzz/corpus/$t" ]] && cp -r "$src/fuzz/corpus/$t/." "$dir/corpus/"
  # The target's own flags, as .ci/run reads them.
  opts=()
  if [[ -f "$src/fuzz/$t.options" ]]; then
    while IFS= read -r line || [[ -n "$line" ]]; do
      line="${line%%#*}"
      line="${line//[[:space:]]/}"
      [[ -n "$line" ]] && opts+=("$line")
    done < "$src/fuzz/$t.options"
  fi
  case " ${opts[*]-} " in
    *" -max_len="*) ;;
    *) opts+=(-max_len=8192) ;;
  esac
  (cd "$dir" && LD_LIBRARY_PATH="$dir_build/lib" "${pin[@]}" /usr/bin/time -f '%U %S' -o "$dir/start" \
     "$dir_build/bin/$t" -runs=0 "${opts[@]}" corpus > /dev/null 2>&1) || true
  start=$(awk 'END { print $1 + $2 }' "$dir/start" 2>/dev/null || echo 0)
  (cd "$dir" && LD_LIBRARY_PATH="$dir_build/lib" "${pin[@]}" /usr/bin/time -f '%U %S' -o "$dir/time" \
     "$dir_build/bin/$t" -max_total_time="$seconds" -print_final_stats=1 "${opts[@]}" corpus > "$dir/log" 2>&1) || true
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  # The last line holds the times; a target that stopped on a finding writes its exit status first.
  cpu=$(awk 'END { print $1 + $2 }' "$dir/time" 2>/dev/null || echo 0)
  if [[ -z "$inputs" ]]; then
    printf '%-5s %-6s %-28s %10s %10s %12s\n' "$round" "$which" "$t" "-" "$cpu" "failed (see a run by hand)"
    return
  fi
  awk -v r="$round" -v w="$which" -v t="$t" -v n="$inputs" -v c="$cpu" -v s="$start" \
    'BEGIN { printf "%-5s %-6s %-28s %10d %10.2f %12.0f %8.2f %13.0f\n", r, w, t, n, c, (c > 0 ? n / c : 0), s, (c > s ? n / (c - s) : 0) }'
  rm -rf "$dir"
}
for ((round = 1; round <= rounds; ++round)); do
  for t in "${targets[@]}"; do
    # The two builds take turns going first, so that neither always runs on the warmer machine.
    if [[ -n "$parent" && $((round % 2)) -eq 0 ]]; then
      run_one "$round" parent "$parent" "$t"
      run_one "$round" this "$build" "$t"
    else
      run_one "$round" this "$build" "$t"
      [[ -n "$parent" ]] && run_one "$round" parent "$parent" "$t"
    fi
  done
done
