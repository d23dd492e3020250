# Thin wrapper over the CMake presets.
#   make demo    builds tova and runs it on the example entries, showing the report in UTF-8
#   make test    replays the fuzz corpus and fuzzes the whole pipeline for FUZZ_SECONDS (60),
#                then builds and runs every test in the normal and the sanitizer build
#   make fuzz    a longer fuzz run: make fuzz FUZZ_SECONDS=600 (tova-check's analysis is
#                fuzzed for CHECK_FUZZ_SECONDS, 20, after it)
#   make bench   the per-entry benchmark and the whole-run comparison with cat
#   make windows tova.exe and tova-check.exe in build/windows (MinGW-w64, statically linked)
#   make dist    build/dist/tova-VERSION-windows-x64.zip and tova-VERSION-linux-x64.tar.gz

SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
CHECK_FUZZ_SECONDS ?= 20
DEMO_DIR := build/demo

.PHONY: all deps build windows dist demo test test-default test-sanitize fuzz-build fuzz bench clean

all: build

# What the machine may lack, from Debian's packages: nlohmann-json for tova-check's JSON output,
# MinGW-w64 for the Windows programs, wine to test them, zip to pack them, gettext for the
# translation catalogs, locales for the Japanese locale that wine takes its code page from.
DEB_PACKAGES := nlohmann-json3-dev g++-mingw-w64-x86-64 wine zip gettext locales
deps:
	@missing=$$(for p in $(DEB_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	  if [ -n "$$missing" ]; then \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  fi
	@locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' || localedef -i ja_JP -f UTF-8 ja_JP.UTF-8

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

windows: deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

dist: build windows
	rm -rf build/dist
	cd build/windows && cpack
	cd build/default && cpack
	ls build/dist

demo: build
	rm -rf $(DEMO_DIR) && mkdir -p $(DEMO_DIR)
	cd $(DEMO_DIR) && ../default/tova ../../examples/RSK01.TXT ../../examples/HEN02.TXT ../../examples/E03.TXT /w | iconv -f CP932 -t UTF-8
	iconv -f CP932 -t UTF-8 $(DEMO_DIR)/START.txt | tr -d '\r'

test: fuzz test-default test-sanitize

test-default: build windows
	ctest --preset default -j $(JOBS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz-build:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

# New inputs go to build/fuzz/work, never into the seed corpus in fuzz/corpus.
fuzz: fuzz-build
	mkdir -p build/fuzz/work
	build/fuzz/entry_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 \
	  -dict=fuzz/entry.dict -print_final_stats=1 -artifact_prefix=build/fuzz/ \
	  build/fuzz/work fuzz/corpus 2>&1 | grep -E '^(stat::|Done|==|SUMMARY|INFO: Seed)' ; \
	  test "$${PIPESTATUS[0]}" -eq 0
	mkdir -p build/fuzz/check-work
	build/fuzz/check_fuzzer -max_total_time=$(CHECK_FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 \
	  -dict=fuzz/entry.dict -print_final_stats=1 -artifact_prefix=build/fuzz/check- \
	  build/fuzz/check-work fuzz/corpus 2>&1 | grep -E '^(stat::|Done|==|SUMMARY|INFO: Seed)' ; \
	  test "$${PIPESTATUS[0]}" -eq 0

bench: build
	build/default/tova_benchmark --benchmark_min_time=0.5
	bench/whole_run.sh build/default/tova

clean:
	rm -rf build
