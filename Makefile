# TIPLUX: the two everyday commands are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build asan run test test-plain test-asan soak bench bench-report clean

all: build

deps:
	@sh tools/ensure-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTIPLUX_SANITIZE=ON -DTIPLUX_BENCH=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Prepares the working folder run/ from the shipped files without ever
# replacing a file that is already there (those are the user's data).
run: build
	@sh tools/prepare-run.sh $(BUILD) run
	cd run && ../$(BUILD)/tiplux

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

test: test-plain test-asan

# The random-input soak for longer, under the sanitizers: make soak SEED=7 MINUTES=10
# (both soak tests run, each for MINUTES; the seed is printed with any fault).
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

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
