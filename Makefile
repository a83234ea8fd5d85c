# The two commands of the README. Both install what is missing first.
.PHONY: play test package bench fuzz fuzz-build fuzz-smoke soak balance deps clean web web-play web-test web-deps

PACKAGES := cmake ninja-build g++ libglm-dev libgtest-dev libgmock-dev libbenchmark-dev \
            nlohmann-json3-dev libsdl2-dev libgl-dev libgl1-mesa-dri libstb-dev \
            fonts-dejavu-core xvfb xauth python3 \
            clang libclang-rt-14-dev gnuplot-nox sox \
            help2man desktop-file-utils appstream strace dpkg-dev

deps:
	@tools/install-deps.sh $(PACKAGES)

play: deps
	cmake --preset release
	cmake --build --preset release
	./build/bin/curbside

# Window tests need a display: Xvfb gives them one (Mesa draws in software).
XVFB := xvfb-run -a -s "-screen 0 1920x1080x24"

test: deps
	cmake --preset test
	cmake --build --preset test
	$(XVFB) ctest --preset test
	$(MAKE) --no-print-directory fuzz-smoke
	$(MAKE) --no-print-directory web-test

# The browser build (emscripten 3.1.6 from Debian; its quirks are in docs/architecture.md).
# Node and npm come from the system when present (a nodesource node brings its own npm).
WEB_PACKAGES := emscripten node-acorn chromium python3 fonts-dejavu-core
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

web-deps: deps
	@tools/install-deps.sh $(WEB_PACKAGES)
	@command -v node >/dev/null || tools/install-deps.sh nodejs
	@command -v npm >/dev/null || tools/install-deps.sh npm
	@command -v chromium >/dev/null || { echo "chromium is not on PATH" >&2; exit 1; }
	@[ -f node_modules/playwright-core/package.json ] || npm ci --no-audit --no-fund

# build/web: index.html, curbside.js, .wasm and .data (content and the baked font).
web: web-deps
	$(WEB_ENV) cmake --preset web
	$(WEB_ENV) cmake --build --preset web

# Serves build/web on loopback; WEB_HOST=0.0.0.0 opens it to phones on the same network.
web-play: web
	@echo "Curbside Kitchen in the browser: http://$(WEB_HOST):$(WEB_PORT)/"
	cd build/web && python3 -m http.server $(WEB_PORT) --bind $(WEB_HOST)

# The engine, simulation, ui and flow tests for wasm under node, the native-vs-web state
# hashes (needs build/test's curbside) and the page in headless Chromium as a phone.
web-test: web-deps
	$(WEB_ENV) cmake --preset web-tests
	$(WEB_ENV) cmake --build --preset web-tests
	ctest --preset web-tests

# libFuzzer targets (clang) for every reader of outside input. `make fuzz` runs each for
# FUZZ_SECONDS; `make test` runs a few seconds of each so a crash on the corpus fails it.
FUZZ_SECONDS ?= 600

fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

fuzz: fuzz-build
	tools/run-fuzzers $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	tools/run-fuzzers 5

# The release build installed under /usr as a .deb (CPack): build/release/curbside-kitchen_*.deb.
package: deps
	cmake --preset release
	cmake --build --preset release --target package

bench: deps
	cmake --preset release
	cmake --build --preset release
	@for b in build/bin/*_bench; do echo "== $$b"; $$b; done

# SOAK_HOURS game hours of every level with a random player: the invariants under the
# sanitizers, then memory in an optimised build. Not part of `make test`.
SOAK_HOURS ?= 24

soak: deps
	cmake --preset test
	cmake --build --preset test --target curbside-soak
	cmake --preset release
	cmake --build --preset release --target curbside-soak
	@status=0; \
	build/test/bin/curbside-soak --hours $(SOAK_HOURS) || status=1; \
	build/bin/curbside-soak --hours $(SOAK_HOURS) --memory || status=1; \
	exit $$status

# The default balance study: every level of content/game.json with every strategy and tap
# rate, a report a designer opens in build/balance/index.html. Stalls are reported, not fatal.
BALANCE_FLAGS ?= --seeds 5 --hours 2

balance: deps
	cmake --preset release
	cmake --build --preset release --target curbside-sim
	@status=0; build/bin/curbside-sim --out build/balance $(BALANCE_FLAGS) || status=$$?; \
	if [ $$status -eq 1 ]; then echo "Stalls found: see build/balance/index.html"; fi; \
	[ $$status -le 1 ]

clean:
	rm -rf build
