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
# It also times the floor of the set-up that no change of the job's own code can reach: a small
# program that only loads the shared libraries the 1-page job loads beyond `--help` (the driver
# modules, FreeType and the rest, found with LD_DEBUG=libs) and exits, against the same program
# loading only what `--help` loads. The difference, as a share of the 100-page job, is what the
# loader and the kernel take to map and relocate those libraries before any of their code runs;
# the first page's own share, (100-page CPU - 1-page CPU) / 99, is printed beside it. Needs a C
# compiler (cc) for that program.
#
# The CPU shares follow the machine's load (a busy machine's caches and page faults cost the short
# job more). So the goal is judged by instructions: each kind of run is counted once under
# valgrind's callgrind (user-space instructions, the same on a quiet and a busy machine), and the
# job's own set-up, (1-page - --help) / 100-page, and its floor, (load the job's - load --help's) /
# 100-page, are printed by those counts too. -I leaves the count out.
#
# usage: bench/job_fixed_cost.sh [-n ROUNDS] [-c CPUS] [-I] [BUILD_DIR ...]
#   -n  rounds (default 11)
#   -c  CPUs to pin every run to with taskset (default: not pinned)
#   -I  no instruction count (callgrind takes about a minute a build)
#   BUILD_DIR  folders holding bin/wenxprint and lib/ (default: build); each prints on a machine
#              folder of its own, set up before the first timed round
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rounds=11
cpus=""
count=1
while getopts "n:c:Ih" opt; do
  case "$opt" in
    n) rounds="$OPTARG" ;;
    c) cpus="$OPTARG" ;;
    I) count=0 ;;
    *) sed -n '2,31p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
if [[ $count == 1 ]] && ! command -v valgrind > /dev/null; then
  echo "job_fixed_cost.sh: valgrind counts the instructions; it is not installed (apt-get install valgrind, or -I to leave the count out)" >&2
  exit 2
fi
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
command -v cc > /dev/null || { echo "job_fixed_cost.sh: cc builds the library-loading program; it is not installed" >&2; exit 2; }
cc -O2 -x c -o "$work/load_only" - -ldl << 'C'
#include <dlfcn.h>
#include <stdio.h>
/* Loads each named shared library, in the order given, and exits: what mapping and relocating
   them costs, with none of their code run but their initialisers. */
int main(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    if (!dlopen(argv[i], RTLD_LAZY | RTLD_GLOBAL)) {
      fprintf(stderr, "load_only: %s\n", dlerror());
      return 1;
    }
  }
  return 0;
}
C

python3 - "$work" "$rounds" "$cpus" "$count" "${builds[@]}" << 'PY'
import os, re, statistics, subprocess, sys
work, rounds, cpus, count, builds = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4] == "1", sys.argv[5:]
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

kinds = ("100-page", "1-page", "--help", "/bin/true", "load --help's", "load the job's")

def initialised(command, env):
    # The shared objects a run initialises, in the order the loader calls their initialisers
    # (each after the libraries it needs), the program itself and the loader left out.
    env = dict(env, LD_DEBUG="libs")
    r = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    names = []
    for line in r.stderr.splitlines():
        _, _, rest = line.partition("calling init: ")
        rest = rest.strip()
        if rest and "ld-linux" not in rest and rest not in names:
            names.append(rest)
    return names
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
    help_libs = initialised(commands[2], env)
    job_libs = help_libs + [l for l in initialised(commands[1], env) if l not in help_libs]
    if len(job_libs) == len(help_libs):
        sys.exit("job_fixed_cost.sh: LD_DEBUG=libs named no library the job loads beyond --help")
    load_only = os.path.join(work, "load_only")
    commands += [[load_only] + help_libs, [load_only] + job_libs]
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
    # The floor: loading the job's further libraries, and one page's own work.
    floor = sorted(100 * (mine[0] - theirs[0]) / big[0]
                   for mine, theirs, big in zip(times["load the job's"], times["load --help's"], times["100-page"]))
    page = sorted(100 * (big[0] - one[0]) / 99 / big[0]
                  for big, one in zip(times["100-page"], times["1-page"]))
    print(f"    of that, loading the job's further libraries alone (nothing run but their initialisers), "
          f"median of the rounds: {statistics.median(floor):.1f}% (sorted: {' '.join(f'{s:.1f}%' for s in floor)}); "
          f"one page's own work: {statistics.median(page):.1f}%")

def instructions(command, env):
    # User-space instructions of one run, as callgrind counts them (its own start is not counted).
    r = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    found = re.findall(r"Collected : (\d+)", r.stderr)
    if r.returncode != 0 or not found:
        sys.exit("job_fixed_cost.sh: callgrind failed: " + " ".join(command) + "\n" + r.stderr[-2000:])
    return int(found[-1])

if count:
    print("by instructions (callgrind, user space, each kind of run counted once):")
    for build, env, commands, _ in jobs:
        n = {kind: instructions(command, env) for kind, command in zip(kinds, commands)}
        print(f"  {build}")
        print("    " + "  ".join(f"{kind} {n[kind] / 1e6:.2f} M" for kind in kinds))
        own = 100 * (n["1-page"] - n["--help"]) / n["100-page"]
        floor = 100 * (n["load the job's"] - n["load --help's"]) / n["100-page"]
        print(f"    the job's own set-up, (1-page - --help) / 100-page: {own:.1f}%; its floor, loading the "
              f"job's further libraries alone, (load the job's - load --help's) / 100-page: {floor:.1f}%")
PY
