#!/usr/bin/env bash
# What a print job costs before its first page: the vector mix of bench/mix printed by `wenxprint`
# as a 100-page job and as a 1-page job, with `wenxprint --help` and /bin/true beside them, each a
# whole process, one after the other in rounds. With more than one build folder the builds take
# turns within each round, so that all of them share the machine's load of the moment. For each
# build it prints the median CPU time (user + system, to the microsecond) of each kind of run, the
# median of the rounds' 1-page CPU as a share of the 100-page CPU, the median of the rounds' job
# set-up, (1-page CPU - --help CPU) / 100-page CPU, and the median page faults of
# each run (minor faults: on a virtual machine a fresh page can cost tens of microseconds, and the
# counts do not depend on the load). Needs no other encoder. Not part of CTest or CI.
#
# usage: bench/job_fixed_cost.sh [-n ROUNDS] [-c CPUS] [BUILD_DIR ...]
#   -n  rounds (default 11)
#   -c  CPUs to pin every run to with taskset (default: not pinned)
#   BUILD_DIR  folders holding bin/wenxprint and lib/ (default: build); each prints on a machine
#              folder of its own, set up before the first timed round
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rounds=11
cpus=""
while getopts "n:c:h" opt; do
  case "$opt" in
    n) rounds="$OPTARG" ;;
    c) cpus="$OPTARG" ;;
    *) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
builds=("$@")
[[ ${#builds[@]} -gt 0 ]] || builds=("$here/../build")
for b in "${builds[@]}"; do
  [[ -x "$b/bin/wenxprint" ]] || { echo "job_fixed_cost.sh: no $b/bin/wenxprint (build the wenxprint target first)" >&2; exit 2; }
done
command -v python3 > /dev/null || { echo "job_fixed_cost.sh: python3 writes the documents and times the runs; it is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/mix/gen_vector_wxp.py" 100 "$work" > "$work/doc.wxp"
python3 "$here/mix/gen_vector_wxp.py" 1 "$work" > "$work/one.wxp"

python3 - "$work" "$rounds" "$cpus" "${builds[@]}" << 'PY'
import os, statistics, sys
work, rounds, cpus, builds = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
if cpus:
    # Pinned here and inherited: a taskset in front of each run would count its own start too.
    chosen = set()
    for part in cpus.split(","):
        first, _, last = part.partition("-")
        chosen.update(range(int(first), int(last or first) + 1))
    os.sched_setaffinity(0, chosen)

def run(command, env):
    # CPU and faults of the child alone, taken by the spawning process from its resource use.
    pid = os.posix_spawnp(command[0], command, env,
                          file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    if status != 0:
        sys.exit("job_fixed_cost.sh: failed: " + " ".join(command))
    return usage.ru_utime + usage.ru_stime, usage.ru_minflt

kinds = ("100-page", "1-page", "--help", "/bin/true")
jobs = []
for n, build in enumerate(builds):
    build = os.path.abspath(build)
    env = dict(os.environ)
    # Each build's own libraries, whatever its program's search path names.
    env["LD_LIBRARY_PATH"] = os.path.join(build, "lib")
    program = os.path.join(build, "bin", "wenxprint")
    machine = os.path.join(work, f"machine{n}")
    commands = [
        [program, "--machine", machine, "--out", os.path.join(work, f"doc{n}.wenx"), os.path.join(work, "doc.wxp")],
        [program, "--machine", machine, "--out", os.path.join(work, f"one{n}.wenx"), os.path.join(work, "one.wxp")],
        [program, "--help"],
        ["/bin/true"],
    ]
    run(commands[0], env)  # sets up the machine; not timed
    jobs.append((build, env, commands, {k: [] for k in kinds}))
for _ in range(rounds):
    for build, env, commands, times in jobs:
        for kind, command in zip(kinds, commands):
            times[kind].append(run(command, env))

load = " ".join(open("/proc/loadavg").read().split()[:3])
print(f"{rounds} rounds{', pinned to CPUs ' + cpus if cpus else ''}, load average {load}")
for build, _, _, times in jobs:
    median = lambda kind, i: statistics.median(t[i] for t in times[kind])
    shares = sorted(100 * one[0] / big[0] for one, big in zip(times["1-page"], times["100-page"]))
    print(f"  {build}")
    print("    " + "  ".join(f"{kind} {median(kind, 0) * 1000:.1f} ms CPU, {median(kind, 1):.0f} faults" for kind in kinds))
    print(f"    a 1-page job's CPU as a share of the 100-page job's, median of the rounds: "
          f"{statistics.median(shares):.1f}% (sorted: {' '.join(f'{s:.0f}%' for s in shares)})")
    # The job's own set-up: what a 1-page job costs beyond the program's start (--help), as a
    # share of the 100-page job, each round's runs taken together.
    own = sorted(100 * (one[0] - help_[0]) / big[0]
                 for one, help_, big in zip(times["1-page"], times["--help"], times["100-page"]))
    print(f"    the job's own set-up, (1-page CPU - --help CPU) / 100-page CPU, median of the rounds: "
          f"{statistics.median(own):.1f}% (sorted: {' '.join(f'{s:.0f}%' for s in own)})")
PY
