# Quick start: `make run` opens the program, `make test` runs every test.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test web serve-web test-sanitize test-arm64 run install screenshot bench bench-jobs samples fuzz clean python

all: build

deps:
	@scripts/install-deps

# WERROR=1 turns every compiler warning into an error (CI sets it).
WARNING_FLAGS := $(if $(WERROR),-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)

configure:
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake --preset $(PRESET) $(WARNING_FLAGS)

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# test and run install what is missing first (the quick start on a fresh machine);
# a rebuild alone asks nothing of the package manager.
test: deps
	@scripts/install-deps web
	@$(MAKE) --no-print-directory build
	@ctest --preset $(PRESET) -j $(JOBS)

# Builds the two programs alone (`make test` builds the rest), then opens the window;
# with no display, or one it cannot reach, analyses the bundled samples instead.
run: deps
	@$(MAKE) --no-print-directory configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target programs
	@if [ -x $(BUILD_DIR)/zintara ] && [ -n "$${DISPLAY}$${WAYLAND_DISPLAY}" ]; then \
	  status=0; $(BUILD_DIR)/zintara || status=$$?; \
	  if [ $$status -eq 1 ]; then \
	    echo "Analysing the bundled samples instead."; $(BUILD_DIR)/zintara-analyze samples/*.bmp; \
	  else exit $$status; fi; \
	else \
	  echo "No display found (DISPLAY is not set): analysing the bundled samples instead."; \
	  $(BUILD_DIR)/zintara-analyze samples/*.bmp; \
	fi

# The Python module zintara, in build/release/python (docs/python.md). Configures
# again, so that a build folder made before pybind11 was installed finds it.
python: deps
	@cmake --preset $(PRESET) $(WARNING_FLAGS) > /dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target python

# Installs the program, the analyzer, the desktop entry and the icon (PREFIX=/usr/local).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Redraws the README's pictures with the program's own code: the window after an
# analysis, and the difference view of a hand-drawn square that was taken for a circle.
screenshot: build
	@QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/zintara-render-pictures screenshot samples/triangle-large.bmp docs/screenshot.png
	@dir=$$(mktemp -d) && $(BUILD_DIR)/zintara-make-drawings $$dir square 15 21 && \
	  QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/zintara-render-pictures difference $$dir/square-21-14.bmp 0 docs/difference.png; \
	  status=$$?; rm -rf $$dir; exit $$status

# The page (web/) with the core in WebAssembly, built into one folder, which any static
# file server can serve; serve-web serves it on the loopback address (PORT=8035).
WEB_SITE := build/release/wasm/site
PORT ?= 8035
web:
	@scripts/install-deps web
	@$(MAKE) --no-print-directory PRESET=release build
	@echo "The page is in $(WEB_SITE)/"

serve-web: web
	@echo "Serving the page at http://127.0.0.1:$(PORT)/ (Ctrl+C stops)"
	@python3 -m http.server $(PORT) --bind 127.0.0.1 --directory $(WEB_SITE)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	@$(MAKE) --no-print-directory PRESET=asan test

# The platform-free libraries, the analyzer and their tests cross-built for 64-bit
# ARM and run under qemu-user (build/arm64).
test-arm64:
	@scripts/install-deps arm64
	@scripts/test-arm64 $(JOBS)

# Fuzzes the BMP reader, the template set reader and the option parser, FUZZ_SECONDS
# each (default 60), and the import step's PNG, JPEG and BMP decoders, the set file by
# its name and the window's settings file, FUZZ_IMPORT_SECONDS each (default a third
# of FUZZ_SECONDS), on FUZZ_WORKERS processes (default 1).
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1
FUZZ_IMPORT_SECONDS ?= $(shell echo $$(( $(FUZZ_SECONDS) / 3 > 0 ? $(FUZZ_SECONDS) / 3 : 1 )))
fuzz:
	@scripts/install-deps fuzz
	@[ -f build/fuzz/build.ninja ] || cmake --preset fuzz $(WARNING_FLAGS)
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_WORKERS) $(FUZZ_IMPORT_SECONDS)

bench: build
	@scripts/run-bench $(BUILD_DIR)
	@/usr/bin/python3 bench/python_bench.py $(BUILD_DIR)

# zintara-analyze on 2,000 files at -j 1 and on every core, then the start of a
# one-file run against a trivial C program's.
bench-jobs: build
	@scripts/install-deps bench
	@scripts/measure-jobs $(BUILD_DIR)
	@scripts/measure-start $(BUILD_DIR)

# Redraws the bundled sample drawings.
samples: build
	@$(BUILD_DIR)/zintara-make-samples samples

clean:
	rm -rf build
