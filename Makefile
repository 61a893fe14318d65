# The two entry points: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build play test bench clean

deps:
	@bash tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DVX_WERROR=$(if $(CI),ON,OFF) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/game/vexmoor $(ARGS)

test: build
	@bash tools/run-tests $(BUILD) $(JOBS)

# Benchmarks measure the optimised build, in a build folder of their own.
BENCH_BUILD ?= build-release
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD)
