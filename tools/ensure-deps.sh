#!/bin/sh
# Makes sure the packages a build needs are there. As root on Debian the
# missing ones are installed with apt-get; otherwise it says what to install.
#   ensure-deps.sh program   the program and the data tool: compiler, CMake,
#                            ncursesw (what `make run` and `make install` need)
#   ensure-deps.sh           all of it, with the test libraries and tmux
mode=${1:-tests}
need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v g++ >/dev/null 2>&1 || need="$need g++"
[ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/ncurses.h ] || need="$need libncurses-dev"
if [ "$mode" != program ]; then
  [ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev"
  [ -f /usr/include/benchmark/benchmark.h ] || need="$need libbenchmark-dev"
  command -v tmux >/dev/null 2>&1 || need="$need tmux"
  # The data tool's analyse needs Boost.Math (header-only); its page test
  # renders in Chromium. Without them the build goes on.
  [ -f /usr/include/boost/math/distributions/chi_squared.hpp ] || need="$need libboost-dev"
  command -v chromium >/dev/null 2>&1 || need="$need chromium chromium-driver"
fi
# The compiler cache only makes builds faster: it joins an install of the
# others, and is never asked for on its own.
if [ -n "$need" ] && ! command -v ccache >/dev/null 2>&1 && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  need="$need ccache"
fi
[ -z "$need" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installiere fehlende Pakete:$need"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null 2>&1 || true
  apt-get install -y -qq $need >/dev/null || { echo "Installation fehlgeschlagen:$need" >&2; exit 1; }
  exit 0
fi
# Optional for the tests: the benchmarks are left out without their
# library, only the terminal tests need tmux, the analysis Boost.Math and
# the page test Chromium. Each is named and dropped from what is asked for.
optional() {  # the packages, then why they are missing
  case "$need" in
    *" $1"*) echo "Hinweis: ${1%% *} fehlt ($2)." >&2; need=$(echo "$need" | sed "s/ $1//") ;;
  esac
}
optional libbenchmark-dev "nur für die Benchmarks nötig"
optional tmux "nur für die Terminaltests nötig"
optional libboost-dev "ohne Boost.Math kann tiplux-lot nicht analysieren"
optional "chromium chromium-driver" "nur für den Test der Auswertungsseite nötig"
[ -z "$need" ] && exit 0
echo "Bitte installieren Sie diese Pakete:$need" >&2
exit 1
