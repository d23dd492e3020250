# Thin wrapper over the CMake presets.
#   make demo   builds tova and runs it on the example entries, showing the report in UTF-8
#   make test   builds and runs every test in the normal and the sanitizer build

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEMO_DIR := build/demo

.PHONY: all build demo test test-default test-sanitize clean

all: build

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

demo: build
	rm -rf $(DEMO_DIR) && mkdir -p $(DEMO_DIR)
	cd $(DEMO_DIR) && ../default/tova ../../examples/RSK01.TXT ../../examples/HEN02.TXT ../../examples/E03.TXT /w | iconv -f CP932 -t UTF-8
	iconv -f CP932 -t UTF-8 $(DEMO_DIR)/START.txt | tr -d '\r'

test: test-default test-sanitize

test-default: build
	ctest --preset default -j $(JOBS)

test-sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

clean:
	rm -rf build
