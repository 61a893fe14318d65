# The two entry points: `make play` and `make test`. Both install what is missing first.
# The web edition: `make web`, `make serve-web` and `make test-web` (below).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build play test bench sanitize clean web-deps web serve-web test-web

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
# with every memory and undefined-behaviour check but the leak check. This build
# compiles each file on its own (no batches), so a file that leans on a neighbour's
# includes fails here rather than in someone's next unbatched build.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 VX_SOAK_FRAMES=3000
sanitize: deps
	@cmake -S . -B build-sanitize -DVX_SANITIZE=ON -DVX_UNITY=OFF -DVX_WERROR=$(if $(CI),ON,OFF) $(CMAKE_FLAGS) >/dev/null
	@$(SANITIZE_ENV) cmake --build build-sanitize -j 4
	@$(SANITIZE_ENV) bash tools/run-tests build-sanitize 4 -LE render
	@$(SANITIZE_ENV) ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 bash tools/run-tests build-sanitize 4 -L render

# Benchmarks measure the optimised build, in a build folder of their own.
BENCH_BUILD ?= build-release
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do $$b; done

# The web edition (WebAssembly and WebGL 2), built with Debian's emscripten. Its
# libraries are built once from Debian's source packages into WEB_DEPS; the page,
# its script, the game and the packed assets land in WEB_OUT.
WEB_DEPS ?= build/web-deps
WEB_BUILD ?= build/web-cmake
WEB_OUT ?= build/web
WEB_PORT ?= 8080
# With a node that is not Debian's, emscripten's optimiser finds its modules here.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web-deps:
	@bash tools/install-deps web
	@$(WEB_ENV) JOBS=4 bash web/build-deps $(WEB_DEPS)

web: web-deps
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DVX_WEB_DEPS=$(abspath $(WEB_DEPS))/prefix $(CMAKE_FLAGS) >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j 4 --target vexmoor -- --no-print-directory
	@rm -rf $(WEB_OUT) && mkdir -p $(WEB_OUT)
	@cp $(WEB_BUILD)/game/vexmoor.js $(WEB_BUILD)/game/vexmoor.wasm $(WEB_BUILD)/game/vexmoor.data $(WEB_OUT)/
	@cp $(WEB_BUILD)/game/vexmoor.html $(WEB_OUT)/index.html
	@echo "web: $(WEB_OUT)/index.html ($$(du -sh $(WEB_OUT) | cut -f1))"

# For a person to try: this machine only.
serve-web: web
	@echo "serve-web: http://127.0.0.1:$(WEB_PORT)/"
	@python3 -m http.server --bind 127.0.0.1 --directory $(WEB_OUT) $(WEB_PORT)

# The engine and game suites built for the web and run under node, then the page
# played in headless Chromium. Left out under node: the whole-process runs of the
# desktop program (app_*, ui_demo_*) and the drawing tests (label render), which
# need a GL window; the browser test runs the web program and looks at its picture.
test-web: web
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j 4 -- --no-print-directory
	@cd $(WEB_BUILD) && ctest --output-on-failure -j 4 -E '^(app_|ui_demo_)' -LE render
	@cd tests/web && npm ci --no-audit --no-fund --silent
	@node tests/web/browser_test.mjs $(WEB_OUT)

clean:
	rm -rf $(BUILD)
