# Quick start: `make run` opens the program, `make test` runs every test.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run bench samples clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake --preset $(PRESET)

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# Until there is a window, run the analyzer over the bundled samples.
run: build
	@$(BUILD_DIR)/zintara-analyze samples/*.bmp

bench: build
	@scripts/run-bench $(BUILD_DIR)

# Redraws the bundled sample drawings.
samples: build
	@$(BUILD_DIR)/zintara-make-samples samples

clean:
	rm -rf build
