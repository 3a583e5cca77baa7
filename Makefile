# Thin driver over CMake. `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)
GENERATOR ?= Ninja
FUZZ_SECONDS ?= 60
ARGS ?=
# ON makes every compiler warning an error (CI builds so).
WERROR ?= OFF

RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
BENCH_DIR := build/bench

.PHONY: all setup build run test fuzz bench format format-check clean

all: build

setup:
	@bash tools/setup.sh

build: setup
	cmake -S . -B $(RELEASE_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVALE_TESTS=OFF \
		-DBRISVALE_WERROR=$(WERROR)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	bash desktop/run.sh $(RELEASE_DIR)/desktop/brisvale $(ARGS)

test: setup
	cmake -S . -B $(TEST_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DBRISVALE_SANITIZE=ON -DBRISVALE_WERROR=$(WERROR)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:suppressions=$(CURDIR)/tests/ubsan.supp \
		ctest --output-on-failure -j $(JOBS)

fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVALE_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	bash tests/fuzz/run.sh $(FUZZ_DIR)/tests $(FUZZ_SECONDS)

bench: setup
	cmake -S . -B $(BENCH_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_DIR) -j $(JOBS)
	for b in $(BENCH_DIR)/tests/bench_*; do echo "== $$b"; $$b || exit 1; done

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
