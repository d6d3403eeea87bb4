#!/bin/sh
# Fills the working folder with the shipped files; files already present are
# the user's and are never replaced.
build=${1:-build}
dir=${2:-run}
mkdir -p "$dir"
for src in data/* "$build"/data/*.LOT; do
  [ -f "$src" ] || continue
  name=$(basename "$src")
  case "$name" in CMakeLists.txt|*.cmake|*.md|*.csv|NOTICE|Makefile) continue ;; esac
  [ -e "$dir/$name" ] || cp "$src" "$dir/$name"
done
