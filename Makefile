# TIPLUX: the two everyday commands are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
# The program alone, without the test libraries (built by `make test`).
LEAN_BUILD ?= build-notests
# `make install PREFIX=/usr DESTDIR=/tmp/stage`
PREFIX     ?= /usr/local
DESTDIR    ?=
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
# Tests at once in each build: more than the cores, since many of them wait
# on a terminal, a timer or another process.
TEST_JOBS  ?= $(shell echo $$(( $(JOBS) + 2 )))
# With clang and its libFuzzer the sanitizer build is the fuzz build too;
# without them it is made with g++ and the fuzz targets run there, as in the
# normal build, as a driver over the corpus.
CLANGXX    ?= clang++
CLANGC     ?= clang
HAVE_FUZZER = echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' | \
                $(CLANGXX) -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null
# Seconds each fuzz target runs: in `make test` (under libFuzzer) and in
# `make fuzz`.
FUZZ_TEST_SECONDS ?= 3
FUZZ_SECONDS ?= 600

.PHONY: all deps deps-program build program asan run install package test test-plain test-asan test-lean fuzz soak bench bench-report false-alarms clean

all: build

deps:
	@sh tools/ensure-deps.sh

deps-program:
	@sh tools/ensure-deps.sh program

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIPLUX_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The program, the data tool and the data files only, in the same build
# folder; a first configuration leaves the tests out where GoogleTest is
# not installed, so that running needs nothing but the program's own
# packages.
program: deps-program
	@if [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) >/dev/null; \
	 else tests=OFF; [ -f /usr/include/gtest/gtest.h ] && tests=ON; \
	   cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIPLUX_TESTS=$$tests >/dev/null; fi
	cmake --build $(BUILD) -j $(JOBS) --target tiplux tiplux-lot tiplux_data

install: program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of the program in $(BUILD)/ (tiplux_5.01_<arch>.deb).
package: program
	cd $(BUILD) && cpack -G DEB

# The program and the data tool build without GoogleTest and the benchmark
# library.
test-lean: deps-program
	cmake -S . -B $(LEAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIPLUX_TESTS=OFF \
	  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
	cmake --build $(LEAN_BUILD) -j $(JOBS)
	@test -x $(LEAN_BUILD)/tiplux && test -x $(LEAN_BUILD)/tiplux-lot && test ! -e $(LEAN_BUILD)/tiplux_tests
	@echo "test-lean: tiplux and tiplux-lot built without the test libraries"

# The sanitizer build, lightly optimised (-O1, line tables): only what its
# tests run, the test program and what it starts. With clang's libFuzzer it
# is made with clang and its fuzz targets link libFuzzer (their tests run
# them under it); a folder made with the other compiler is made anew.
asan: deps
	@if $(HAVE_FUZZER); then cxx=$(CLANGXX) cc=$(CLANGC) fuzz=ON; else cxx=g++ cc=gcc fuzz=OFF; fi; \
	 want=$$(command -v $$cxx); \
	 if [ -f $(ASAN_BUILD)/CMakeCache.txt ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$$want" $(ASAN_BUILD)/CMakeCache.txt; then \
	   rm -rf $(ASAN_BUILD); fi; \
	 CXX=$$cxx CC=$$cc cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	   -DTIPLUX_SANITIZE=ON -DTIPLUX_FUZZ=$$fuzz -DTIPLUX_BENCH=OFF -DTIPLUX_FUZZ_SECONDS=$(FUZZ_TEST_SECONDS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target tiplux_tests

# Prepares the working folder run/ from the shipped files without ever
# replacing a file that is already there (those are the user's data).
run: program
	@sh tools/prepare-run.sh $(BUILD) run
	cd run && ../$(BUILD)/tiplux

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(TEST_JOBS)

# Each libFuzzer target for FUZZ_SECONDS, all at once, one core each. What
# they find goes to $(ASAN_BUILD)/fuzz/findings; a finding, once mended,
# belongs into fuzz/regressions/<target>/.
fuzz:
	@if ! $(HAVE_FUZZER); then echo "fuzz: needs $(CLANGXX) with libFuzzer (Debian: apt-get install clang)"; exit 1; fi
	@$(MAKE) --no-print-directory asan
	sh fuzz/run-fuzzers.sh $(ASAN_BUILD) $(FUZZ_SECONDS)

# The two builds and their tests side by side: while the tests of one wait
# for their terminals and timers, the other compiles. Each one's output
# comes in one piece when it is done. The lean build comes last: with a
# compiler cache it takes the plain build's objects.
test: deps
	@$(MAKE) --no-print-directory -j2 --output-sync=target test-plain test-asan
	@$(MAKE) --no-print-directory test-lean

# The random-input soak for longer, under the sanitizers: make soak SEED=7 MINUTES=10
# (MINUTES is the whole run, shared between the soak tests; the seed is
# printed with any fault).
SEED    ?= 1
MINUTES ?= 5
soak: asan
	TIPLUX_SOAK_SEED=$(SEED) TIPLUX_SOAK_MINUTES=$(MINUTES) \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(ASAN_BUILD)/tiplux_tests --gtest_filter='Soak.*'

bench: build
	$(BUILD)/tiplux_bench

# Every speed, size and terminal figure beside its target, from one run of
# the benchmarks and of the real program on a pseudo terminal (about a
# minute; not part of make test).
bench-report: build
	python3 bench/report --build $(BUILD) --no-build

# How often tiplux-lot analyse rejects a fair drawing: HISTORIES fair
# simulated histories of the 1955-1999 size, one seed each (ten seconds; not
# part of make test).
HISTORIES ?= 20000
false-alarms: build
	$(BUILD)/tiplux-false-alarms --histories $(HISTORIES) --block $$(( $(HISTORIES) / 5 ))

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(LEAN_BUILD)
