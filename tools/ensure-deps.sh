#!/bin/sh
# Makes sure the packages the build needs are there. As root on Debian the
# missing ones are installed with apt-get; otherwise it says what to install.
need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v g++ >/dev/null 2>&1 || need="$need g++"
[ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev"
[ -f /usr/include/benchmark/benchmark.h ] || need="$need libbenchmark-dev"
[ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/ncurses.h ] || need="$need libncurses-dev"
command -v tmux >/dev/null 2>&1 || need="$need tmux"
# The compiler cache only makes builds faster: installed where the others
# are, never asked for, and a failed install of it stops nothing.
if ! command -v ccache >/dev/null 2>&1 && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  if [ -n "$need" ]; then
    need="$need ccache"
  else
    apt-get update -qq >/dev/null 2>&1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ccache >/dev/null 2>&1 || true
  fi
fi
[ -z "$need" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installiere fehlende Pakete:$need"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null 2>&1 || true
  apt-get install -y -qq $need >/dev/null || { echo "Installation fehlgeschlagen:$need" >&2; exit 1; }
  exit 0
fi
case "$need" in
  *tmux*) echo "Hinweis: tmux fehlt (nur für einen Test nötig)." >&2; need=$(echo "$need" | sed 's/ tmux//') ;;
esac
[ -z "$need" ] && exit 0
echo "Bitte installieren Sie diese Pakete:$need" >&2
exit 1
