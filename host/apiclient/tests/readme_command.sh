#!/usr/bin/env bash
# Runs README.md's commands for the interface client as written (continuation lines joined), in a
# fresh folder that looks like a checkout with its build; the machine folder the commands name lies
# inside it.
# Arguments: the build folder and the source folder.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
ln -s "$source/common" "$work/common"
ln -s "$source/host" "$work/host"
# The indented lines of the section, a line ending in a backslash joined with the next.
commands=$(awk '/^## Call the programming interfaces/{on=1; next} /^## /{on=0} on && /^    /' "$source/README.md" |
  sed 's/^    //' | sed -e ':a' -e '/\\$/N; s/\\\n *//; ta')
[ "$(echo "$commands" | grep -c .)" -eq 2 ] || { echo "expected the set-up and the client command:"; echo "$commands"; exit 1; }
cd "$work"
while IFS= read -r command; do
  echo "+ $command"
  eval "$command" | tee out.txt
done <<< "$commands"
# The client ran its scenario to the end and freed the library.
[ "$(tail -n1 out.txt)" = "FreeLibrary(TV52D440.DLL) = 1" ] || { echo "the client did not finish"; exit 1; }
