# Two commands for a new user: `make demo` and `make test`.
BUILD       ?= build
BUILD_SAN   ?= build-sanitize
BUILD_BENCH ?= build-bench
BUILD_FUZZ  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=
MAKEFLAGS   += --no-print-directory

.PHONY: all build programs demo test test-sanitize bench fuzz clean

all: build

# The programs and examples alone, the tests left unbuilt. A new build
# directory is configured with the tests when GoogleTest is installed, and
# without them otherwise; a configured one keeps its choice, so that going
# back and forth between `make demo` and `make test` rebuilds nothing. The
# compiler's output goes to $(BUILD)/build.log and is shown only when the
# build fails.
programs:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DSUITE_TESTS=AUTO) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target suite_programs >$(BUILD)/build.log 2>&1 || \
	  { tail -40 $(BUILD)/build.log; exit 1; }
	@echo "built the programs into $(BUILD)/bin (compiler log: $(BUILD)/build.log)"

demo: programs
	@BIN=$(abspath $(BUILD))/bin sh examples/demo.sh

# Everything, the tests included.
build:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Without Ghostscript the PostScript checks are skipped with a note on the
# standard error of passing tests, which ctest does not show: one line at the
# end says so.
test: build
	@status=0; cd $(BUILD) && ctest --output-on-failure -j $(JOBS) || status=$$?; \
	  gs --version >/dev/null 2>&1 || \
	    echo "make test: gs (Ghostscript) is not installed, so the PostScript checks were skipped"; \
	  exit $$status

test-sanitize:
	@cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DSUITE_TESTS=ON -DSUITE_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)

bench:
	@cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DSUITE_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS)
	@for b in $(BUILD_BENCH)/bench/bench_*; do echo "== $$b"; $$b; done

# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS.
fuzz:
	@cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSUITE_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets
	@sh fuzz/run.sh $(BUILD_FUZZ)/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH) $(BUILD_FUZZ)
