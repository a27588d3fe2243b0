# The two commands of the README are `make run` and `make test`; both install
# whatever Debian packages are missing first.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE    ?= examples/ship.qrn
BUILD_FUZZ ?= build-fuzz
FUZZ_TIME  ?= 60
FUZZ_TARGETS := native obj 3ds pcx surface image gltf draco
SOAK_TIME  ?= 300
# ON makes every compiler warning an error (CI builds so); a compiler newer
# than ours may warn where ours does not, so a plain build only warns.
WERROR     ?= OFF

.PHONY: all deps deps-program configure build test test-sanitize bench run install fuzz soak compare clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQUARN_BUILD_TESTS=ON -DQUARN_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARN_SANITIZE=ON \
	    -DQUARN_BUILD_BENCH=OFF -DQUARN_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=0 ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/quarn_bench

# The first window comes sooner when only the editor and the command line
# are built and only their packages installed: the tests, benchmarks and
# test tools wait for `make test`.  A build folder made by `make run` alone
# leaves the tests out of its configuration, so that GoogleTest is not
# needed; `make test` turns them on again in the same folder.
run: deps-program
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DQUARN_BUILD_TESTS=OFF) -DQUARN_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target quarn quarn_editor
	@$(BUILD)/quarn $(EXAMPLE)

deps-program:
	@bash scripts/install-deps --program

# Each fuzz target runs FUZZ_TIME seconds from the committed seeds and those
# that fuzz_seeds writes, inside $(BUILD_FUZZ)/seeds beside the texture the
# seeds name; what it learns is kept in $(BUILD_FUZZ)/corpus, crashes in
# $(BUILD_FUZZ)/artifacts.
fuzz:
	@bash scripts/install-deps clang libclang-rt-dev
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQUARN_FUZZ=ON -DQUARN_BUILD_APP=OFF -DQUARN_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target quarn_fuzz
	@$(BUILD_FUZZ)/fuzz/fuzz_seeds $(BUILD_FUZZ)/seeds
	@set -e; cd $(BUILD_FUZZ)/seeds; for t in $(FUZZ_TARGETS); do \
	    mkdir -p ../corpus/$$t ../artifacts/$$t; \
	    echo "fuzz: $$t for $(FUZZ_TIME) s"; \
	    ../fuzz/fuzz_$$t -max_total_time=$(FUZZ_TIME) -timeout=2 -rss_limit_mb=512 \
	        -print_final_stats=1 -artifact_prefix=../artifacts/$$t/ \
	        $$(test -f $(CURDIR)/fuzz/$$t.dict && echo -dict=$(CURDIR)/fuzz/$$t.dict) \
	        ../corpus/$$t $$t $(CURDIR)/fuzz/corpus/$$t 2>../fuzz-$$t.log \
	        || { tail -n 60 ../fuzz-$$t.log; exit 1; }; \
	    grep -E "^stat::number_of_executed_units|^Done" ../fuzz-$$t.log || true; \
	done

# Random user sessions for SOAK_TIME seconds under the sanitizers, with
# random seeds; each failing session is kept, shrunk, as a script that
# `quarn run` replays, in $(BUILD_SAN)/soak-failures.
soak: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARN_SANITIZE=ON \
	    -DQUARN_BUILD_BENCH=OFF -DQUARN_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS) --target quarn_soak quarn
	@ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	    $(BUILD_SAN)/quarn_soak --time $(SOAK_TIME) --out $(BUILD_SAN)/soak-failures

# Today's program against a reference build of an earlier commit on a
# generated corpus (see scripts/compare-reference --help).
compare: build
	@python3 scripts/compare-reference $(COMPARE_FLAGS) $(BUILD)/quarn

install: build
	@cmake --install $(BUILD)

clean:
	@rm -rf $(BUILD) $(BUILD_SAN)
