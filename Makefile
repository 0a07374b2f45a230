# Front door: `make run` flies the trainer, `make test` runs every test, `make bench` measures,
# `make package` builds the Debian package.
SHELL := /bin/bash
# Each installs whatever Debian packages are missing first.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_TYPE = -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build run test test-plain test-sanitized test-fuzz fuzz-log-reader test-web bench \
	bench-web web serve-web package clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B build $(CMAKE_TYPE) >/dev/null
	@cmake --build build -j $(JOBS)

# Installs only what building needs, and builds the trainer and its debrief
# (build/debrief/vantorel-debrief), not the test programs.
run:
	@bash scripts/install-deps.sh run
	@cmake -S . -B build $(CMAKE_TYPE) >/dev/null
	@cmake --build build -j $(JOBS) --target vantorel vantorel-debrief
	./build/vantorel

# build/vantorel_<version>_<arch>.deb, its run-time dependencies read from the binaries.
package: build
	@cd build && cpack -G DEB

test: test-plain test-sanitized test-fuzz test-web

test-plain: build
	@cd build && ctest --output-on-failure -j $(JOBS)

# Every test again with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitized: deps
	@cmake -S . -B build-sanitize $(CMAKE_TYPE) -DVANTOREL_SANITIZE=ON >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# A bounded run of the key-stream fuzzer from its seeds; new inputs go to a scratch folder,
# the whole log and any failing input to build-fuzz/.
test-fuzz: deps
	@cmake -S . -B build-fuzz $(CMAKE_TYPE) -DCMAKE_CXX_COMPILER=clang++ \
		-DVANTOREL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_program
	@rm -f build-fuzz/crash-* build-fuzz/timeout-* build-fuzz/oom-* build-fuzz/leak-*
	@corpus=$$(mktemp -d) && trap 'rm -rf "$$corpus"' EXIT && \
		ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		./build-fuzz/fuzz_program -max_total_time=$(FUZZ_SECONDS) -timeout=60 \
			-rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build-fuzz/ \
			"$$corpus" tests/fuzz/seeds >build-fuzz/fuzz.log 2>&1; status=$$?; \
		grep -E '^(#[0-9]+ +(INITED|DONE)|stat::number_of_executed_units|SUMMARY|Done)' \
			build-fuzz/fuzz.log; \
		if [ $$status -ne 0 ]; then tail -n 40 build-fuzz/fuzz.log; \
			echo "fuzz: FAILED; log and input in build-fuzz/"; exit 1; fi; \
		echo "fuzz: no crash in $(FUZZ_SECONDS) s"
	@$(MAKE) --no-print-directory fuzz-log-reader

# The debrief's log reader on its own, briefly: its input is small and it runs fast.
LOG_FUZZ_SECONDS ?= 20
fuzz-log-reader:
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_log_reader
	@corpus=$$(mktemp -d) && trap 'rm -rf "$$corpus"' EXIT && \
		./build-fuzz/fuzz_log_reader -max_total_time=$(LOG_FUZZ_SECONDS) -timeout=20 \
			-rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/ \
			"$$corpus" tests/fuzz/log_seeds >build-fuzz/fuzz-log.log 2>&1; status=$$?; \
		grep -E '^(#[0-9]+ +(INITED|DONE)|stat::number_of_executed_units|SUMMARY|Done)' \
			build-fuzz/fuzz-log.log; \
		if [ $$status -ne 0 ]; then tail -n 40 build-fuzz/fuzz-log.log; \
			echo "log reader fuzz: FAILED; log and input in build-fuzz/"; exit 1; fi; \
		echo "log reader fuzz: no crash in $(LOG_FUZZ_SECONDS) s"

# The trainer as a web page, built with emscripten in build-web/; what is served lands in
# build-web/page/ and nothing else does (index.html, the program's .js and .wasm, manifest,
# icons, service worker). Its font converter is the native build's. Emscripten's optimiser
# needs the JavaScript modules Debian keeps in /usr/share/nodejs.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
PAGE = $(CURDIR)/build-web/page
PORT ?= 0

web: deps
	@cmake -S . -B build $(CMAKE_TYPE) >/dev/null
	@cmake --build build -j $(JOBS) --target font_from_psf -- --no-print-directory
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel \
		-DVANTOREL_FONT_TOOL=$(CURDIR)/build/font_from_psf \
		-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node >/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build build-web -j $(JOBS) -- --no-print-directory

# Serves build-web/page/ on 127.0.0.1 (PORT=N for a fixed port) and prints the address.
serve-web: web
	@node web/serve.mjs $(PAGE) $(PORT)

# The page in headless Chromium and Firefox ESR against the native program, and the page's build
# of the flight's trigonometry under node; with the browsers and the npm packages they need. The
# other panels' test runs after the others, its two browsers not loading the machine under their
# timed tests; both run, and a failure of either is told.
test-web: build web
	@bash scripts/install-deps.sh page-tests
	@$(EMSCRIPTEN_ENV) cmake --build build-web -j $(JOBS) --target math_fingerprint -- \
		--no-print-directory
	@cd tests/web && export VANTOREL_BINARY=$(CURDIR)/build/vantorel BUILD_WEB=$(PAGE) \
		MATH_FINGERPRINT=$(CURDIR)/build-web/tests/math/math_fingerprint.js && \
		node --test page.test.mjs firefox.test.mjs same_flights.test.mjs logbook.test.mjs; \
		status=$$?; node --test panel.test.mjs && exit $$status

bench-web: web
	@bash scripts/install-deps.sh page-tests
	@node bench/web_bench.mjs $(PAGE)

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVANTOREL_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@./build-bench/bench/vantorel_bench
	@bench/window_keys.sh build-bench/vantorel build-bench/bench/window_key_latency

clean:
	rm -rf build build-*
