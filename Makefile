# The two entry points: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build play test bench sanitize clean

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

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer in its
# own folder, with the soak playing every scene for 3000 frames. A full extra
# build: four jobs, so the machine stays usable. The drawing tests open a GL window:
# SDL unloads Mesa's driver when the window closes, and what the driver held then
# shows as leaked from an unnamed library that no suppression can match. They run
# with every memory and undefined-behaviour check but the leak check.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 VX_SOAK_FRAMES=3000
sanitize: deps
	@cmake -S . -B build-sanitize -DVX_SANITIZE=ON -DVX_WERROR=$(if $(CI),ON,OFF) $(CMAKE_FLAGS) >/dev/null
	@$(SANITIZE_ENV) cmake --build build-sanitize -j 4
	@$(SANITIZE_ENV) bash tools/run-tests build-sanitize 4 -LE render
	@$(SANITIZE_ENV) ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 bash tools/run-tests build-sanitize 4 -L render

# Benchmarks measure the optimised build, in a build folder of their own.
BENCH_BUILD ?= build-release
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD)
