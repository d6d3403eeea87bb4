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
# The data tool's analyse needs Boost.Math (header-only); its page test
# renders in Chromium. Both are optional: without them the build goes on.
[ -f /usr/include/boost/math/distributions/chi_squared.hpp ] || need="$need libboost-dev"
command -v chromium >/dev/null 2>&1 || need="$need chromium chromium-driver"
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
case "$need" in
  *libboost-dev*) echo "Hinweis: libboost-dev fehlt (ohne Boost.Math kann tiplux-lot nicht analysieren)." >&2
                  need=$(echo "$need" | sed 's/ libboost-dev//') ;;
esac
case "$need" in
  *chromium*) echo "Hinweis: chromium fehlt (nur für den Test der Auswertungsseite nötig)." >&2
              need=$(echo "$need" | sed 's/ chromium chromium-driver//') ;;
esac
[ -z "$need" ] && exit 0
echo "Bitte installieren Sie diese Pakete:$need" >&2
exit 1
