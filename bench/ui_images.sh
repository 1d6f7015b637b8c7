#!/usr/bin/env bash
# What the page images of the UI host cost: `wenxui --document` on the README's sample script, run
# alternately with and without `--images`, as whole processes. Prints the median CPU time (user +
# system) of each, their ratio, and the CPU time of one image: the difference of the medians over
# the images written. Not part of CTest or CI.
#
# usage: bench/ui_images.sh [-b BUILD_DIR] [-n PAIRS] [-c CPUS]
#   -b  the build folder holding bin/wenxui (default: build)
#   -n  pairs of runs (default 11)
#   -c  CPUs to pin both runs to with taskset (default: not pinned)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/../build"
pairs=11
cpus=""
instructions=""
while getopts "b:n:c:ih" opt; do
  case "$opt" in
    b) build="$OPTARG" ;;
    n) pairs="$OPTARG" ;;
    c) cpus="$OPTARG" ;;
    i) instructions=1 ;;
    *) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done

wenxui="$build/bin/wenxui"
[[ -x "$wenxui" ]] || { echo "ui_images.sh: no $wenxui (build the wenxui target first)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "ui_images.sh: /usr/bin/time is not installed (apt-get install time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pin=()
[[ -n "$cpus" ]] && pin=(taskset -c "$cpus")
script="$here/../host/ui/samples/basic.txt"
run=("$wenxui" --machine "$work/machine" --document --script "$script")
plain=("${pin[@]}" "${run[@]}")
images=("${plain[@]}" --images "$work/images")

# The first run sets up the machine; neither kind is timed cold.
"${images[@]}" > /dev/null
count=$(ls "$work/images" | grep -c '\.png$' || true)
[[ "$count" -gt 0 ]] || { echo "ui_images.sh: wenxui wrote no images" >&2; exit 1; }

# One timed run: appends its CPU seconds (user + system) to the file named first.
timed() {
  local into="$1"
  shift
  rm -rf "$work/images"
  /usr/bin/time -f "%U %S" -o "$work/cpu" "$@" > /dev/null
  awk '{ printf "%.3f\n", $1 + $2 }' "$work/cpu" >> "$into"
}
# One run of wenxui under callgrind, with the arguments given after the usual ones: prints the
# instructions it executed (user space, every thread).
counted() {
  rm -rf "$work/images" "$work/callgrind.out"
  "${pin[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "${run[@]}" "$@" \
    > /dev/null 2> "$work/callgrind.log" || { cat "$work/callgrind.log" >&2; exit 1; }
  sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$work/callgrind.out"
}
if [[ -n "$instructions" ]]; then
  command -v valgrind > /dev/null || { echo "ui_images.sh: -i needs valgrind (apt-get install valgrind)" >&2; exit 2; }
  plain_ir=$(counted)
  images_ir=$(counted --images "$work/images")
  printf "wenxui --document, one run of each under callgrind\n"
  printf "  without --images  %.1f M instructions\n" "$(awk -v a="$plain_ir" 'BEGIN { print a / 1e6 }')"
  printf "  with --images     %.1f M instructions  (%d images)\n" "$(awk -v a="$images_ir" 'BEGIN { print a / 1e6 }')" "$count"
  printf "  instructions an image: %.1f M\n" \
    "$(awk -v a="$images_ir" -v b="$plain_ir" -v n="$count" 'BEGIN { print (a - b) / n / 1e6 }')"
  [[ "$pairs" -gt 0 ]] || exit 0
fi

for ((i = 0; i < pairs; ++i)); do
  timed "$work/plain.cpu" "${plain[@]}"
  timed "$work/images.cpu" "${images[@]}"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
plain_s=$(median < "$work/plain.cpu")
images_s=$(median < "$work/images.cpu")

printf "wenxui --document, %d alternating pairs%s\n" "$pairs" "${cpus:+, pinned to CPUs $cpus}"
printf "  without --images  median CPU %.3f s\n" "$plain_s"
printf "  with --images     median CPU %.3f s  (%d images)\n" "$images_s" "$count"
printf "  ratio (with / without): %.2fx\n" "$(awk -v a="$images_s" -v b="$plain_s" 'BEGIN { print a / b }')"
printf "  CPU an image: %.1f ms\n" "$(awk -v a="$images_s" -v b="$plain_s" -v n="$count" 'BEGIN { print (a - b) * 1000 / n }')"
