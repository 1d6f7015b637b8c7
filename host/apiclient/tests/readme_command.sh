#!/usr/bin/env bash
# Runs README.md's commands for the interface client as written (continuation lines joined), in a
# fresh folder that looks like a checkout with its build; the machine folder the commands name lies
# inside it. Then builds README.md's program of one's own from its code block with the compile line
# the README gives and runs it as the README says, on that machine.
# Arguments: the build folder, the source folder, and for an instrumented build the compiler and
# the flags its libraries need in every program that links them (they replace the README's "g++").
set -euo pipefail
build=$1
source=$2
compiler=${3:-}
flags=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
ln -s "$source/common" "$work/common"
ln -s "$source/host" "$work/host"
ln -s "$source/exclude" "$work/exclude"
ln -s "$source/platform" "$work/platform"
# The indented lines of a section outside its code blocks, a line ending in a backslash joined with the next.
section_commands() {
  awk -v title="$1" '$0 == "## " title {on=1; next} /^## /{on=0} /^```/{fenced=!fenced; next}
                     on && !fenced && /^    /' "$source/README.md" |
    sed 's/^    //' | sed -e ':a' -e '/\\$/N; s/\\\n *//; ta'
}
commands=$(section_commands "Call the programming interfaces: wenxapiclient")
[ "$(echo "$commands" | grep -c .)" -eq 2 ] || { echo "expected the set-up and the client command:"; echo "$commands"; exit 1; }
cd "$work"
while IFS= read -r command; do
  echo "+ $command"
  eval "$command" | tee out.txt
done <<< "$commands"
# The client ran its scenario to the end and freed the library.
[ "$(tail -n1 out.txt)" = "FreeLibrary(TV52D440.DLL) = 1" ] || { echo "the client did not finish"; exit 1; }

# The program of one's own: the C++ block, then the compile line and the run line.
awk '$0 == "## From a program of your own" {on=1; next} /^## /{on=0} on && /^```/{inside=!inside; next} on && inside' \
  "$source/README.md" > my_client.cpp
grep -q 'int main' my_client.cpp || { echo "README.md's program has no main:"; cat my_client.cpp; exit 1; }
grep -q 'WENXDrvInit' my_client.cpp || { echo "README.md's program does not call WENXDrvInit"; exit 1; }
program=$(section_commands "From a program of your own")
[ "$(echo "$program" | grep -c .)" -eq 2 ] || { echo "expected the compile and the run line:"; echo "$program"; exit 1; }
compile=$(sed -n 1p <<< "$program")
run=$(sed -n 2p <<< "$program")
if [ -n "$compiler" ]; then
  [ "${compile%% *}" = g++ ] || { echo "the compile line does not start with g++: $compile"; exit 1; }
  compile="$compiler $flags ${compile#g++ }"
  # The instrumented runtime's own check of thread storage trips over the C library's layout.
  export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
fi
echo "+ $compile"
eval "$compile"
echo "+ $run"
eval "$run" | tee program.txt
# The agreed version, a handle and a filled copies record.
grep -Eq '^version 16, handle [1-9][0-9]*, 32 bytes, copies 1$' program.txt || { echo "unexpected answer"; exit 1; }
# On a machine without the driver the library is not found: the load fails with error 126, as
# documented.
mkdir no-driver
status=0
WINPLAT_ROOT=no-driver ./my_client > nomachine.txt 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q 'error 126' nomachine.txt || { cat nomachine.txt; echo "a run without the machine did not say error 126"; exit 1; }
