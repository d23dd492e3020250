# Thin wrapper over the CMake presets.
#   make demo    builds tova alone and runs it on the example entries, showing the report in UTF-8
#   make test    replays the fuzz corpus and fuzzes the whole pipeline for FUZZ_SECONDS (60),
#                then builds and runs every test: the normal build, the Windows programs under
#                wine, the web page in headless Chromium, the sanitizer build (make
#                test-default, test-wine, test-browser, test-sanitize run one)
#   make fuzz    a longer fuzz run: make fuzz FUZZ_SECONDS=600 (tova-check's analysis is
#                fuzzed for CHECK_FUZZ_SECONDS, 20, after it, and its mends of generated
#                sheets for MEND_FUZZ_SECONDS, 20)
#   make bench   the per-entry benchmark and the whole-run comparisons with cat
#   make windows tova.exe, tova-check.exe and tova-html.exe in build/windows (MinGW-w64,
#                statically linked)
#   make dist    build/dist/tova-VERSION-windows-x64.zip and tova-VERSION-linux-x64.tar.gz
# Each step's output goes to build/logs; VERBOSE=1 shows it as it comes.

SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
CHECK_FUZZ_SECONDS ?= 20
MEND_FUZZ_SECONDS ?= 20
# make test fuzzes from a fixed seed, so that its short runs take the same path each time; a
# longer hunt takes a new one: make fuzz FUZZ_SECONDS=1200 FUZZ_SEED=0 (0: a seed of its own).
FUZZ_SEED ?= 1
DEMO_DIR := build/demo
STEP := tools/step.sh
ifdef VERBOSE
export VERBOSE
endif

# The stages run one after the other; each build is parallel within itself (JOBS).
.NOTPARALLEL:
.PHONY: all deps deps-check deps-tests deps-fuzz deps-windows deps-wine deps-browser \
        configure-default build build-tova windows dist demo test test-default test-wine \
        test-browser test-sanitize fuzz-build fuzz bench clean

all: build

# What a machine may lack, from Debian's packages, one list per need; a target installs only
# the lists of what it runs, and only the packages that are missing.
PACKAGES_CHECK := nlohmann-json3-dev
PACKAGES_TESTS := libgtest-dev libbenchmark-dev gettext
PACKAGES_FUZZ := clang libclang-rt-dev
PACKAGES_WINDOWS := g++-mingw-w64-x86-64
PACKAGES_WINE := wine locales
# The page's test: the browser, and a Japanese font so that it lays out and shows the page's
# text as a reader's machine does.
PACKAGES_BROWSER := chromium fonts-ipafont-gothic

# $(call install,PACKAGES,WHAT FOR)
define install
@missing=$$(for p in $(1); do \
    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
  done); \
  if [ -n "$$missing" ]; then \
    echo "Installing from Debian's packages, for $(2):" $$missing; \
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing \
        >/dev/null; } || { echo "Cannot install $$missing: install them by hand"; exit 1; }; \
  fi
endef

deps-check:   ; $(call install,$(PACKAGES_CHECK),tova-check)
deps-tests:   ; $(call install,$(PACKAGES_TESTS),the tests and the benchmark)
deps-fuzz:    ; $(call install,$(PACKAGES_FUZZ),the fuzz targets)
deps-windows: ; $(call install,$(PACKAGES_WINDOWS) $(PACKAGES_CHECK),the Windows programs)
# wine takes its code page from the locale it runs under: the Japanese tests need ja_JP.UTF-8.
deps-wine:
	$(call install,$(PACKAGES_WINE),the Windows programs' tests)
	@locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' || localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
deps-browser: ; $(call install,$(PACKAGES_BROWSER),the web page's test in a browser)
deps: deps-check deps-tests deps-fuzz deps-windows deps-wine deps-browser

# The normal build, build/default: configure, then tova alone (build-tova) or everything.
configure-default:
	@$(STEP) --pick 'not built' "configure build/default" -- cmake --preset default

build-tova: configure-default
	@$(STEP) "build tova" -- cmake --build --preset default -j $(JOBS) --target tova

build: deps-check deps-tests configure-default
	@$(STEP) "build build/default" -- cmake --build --preset default -j $(JOBS)

windows: deps-windows
	@$(STEP) --pick 'not built' "configure build/windows" -- cmake --preset windows
	@$(STEP) "build build/windows (MinGW-w64)" -- cmake --build --preset windows -j $(JOBS)

dist: build windows
	rm -rf build/dist
	cd build/windows && cpack
	cd build/default && cpack
	ls build/dist

# A demo of the Linux program needs only the compiler, CMake and iconv.
demo: build-tova
	@rm -rf $(DEMO_DIR) && mkdir -p $(DEMO_DIR)
	@echo "== tova RSK01.TXT HEN02.TXT E03.TXT /w (its console output, in UTF-8)"
	@cd $(DEMO_DIR) && ../default/tova ../../examples/RSK01.TXT ../../examples/HEN02.TXT ../../examples/E03.TXT /w | iconv -f CP932 -t UTF-8
	@echo "== $(DEMO_DIR)/START.txt (Shift-JIS with CR LF, shown in UTF-8)"
	@iconv -f CP932 -t UTF-8 $(DEMO_DIR)/START.txt | tr -d '\r'

# make test: five stages. Besides the fuzzing and the browser stage, they took 130 seconds from a
# fresh clone and 30 with everything built, on the 15-core development machine with JOBS=6; the
# browser stage took 60 to 90 seconds more on that machine when busy (rounded up here).
FUZZ_ALL_SECONDS = $(FUZZ_SECONDS) + $(CHECK_FUZZ_SECONDS) + $(MEND_FUZZ_SECONDS)
BROWSER_SECONDS = 90
TEST_FRESH_MINUTES = $$(( ($(FUZZ_ALL_SECONDS) + 130 + $(BROWSER_SECONDS) + 59) / 60 ))
TEST_BUILT_MINUTES = $$(( ($(FUZZ_ALL_SECONDS) + 30 + $(BROWSER_SECONDS) + 59) / 60 ))
test:
	@echo "make test runs five stages, about $(TEST_FRESH_MINUTES) min from a fresh clone, $(TEST_BUILT_MINUTES) min when built (JOBS=$(JOBS); logs in build/logs):"
	@echo "  1 fuzz      (build/fuzz, clang)  replays fuzz/corpus and fuzz/regressions, fuzzes tova for $(FUZZ_SECONDS) s, tova-check for $(CHECK_FUZZ_SECONDS) s, its mends for $(MEND_FUZZ_SECONDS) s"
	@echo "  2 default   (build/default)      the unit and end-to-end tests of tova and tova-check"
	@echo "  3 wine      (build/windows)      tova.exe, tova-check.exe and tova-html.exe, cross-built with MinGW-w64, under wine"
	@echo "  4 browser   (build/default)      the web page in headless Chromium; screenshots in build/browser"
	@echo "  5 sanitize  (build/sanitize)     the tests of stage 2 again under AddressSanitizer and UBSan"
	@start=$$SECONDS; \
	  $(MAKE) --no-print-directory -s fuzz test-default test-wine test-browser test-sanitize && \
	  echo "make test: all five stages passed in $$(( (SECONDS - start) / 60 )) min $$(( (SECONDS - start) % 60 )) s" && \
	  cat build/logs/ctest-preset-default.log build/logs/ctest-preset-wine.log \
	      build/logs/ctest-preset-browser.log build/logs/ctest-preset-sanitize.log build/logs/replay-fuzz-corpus-and-fuzz-regressions.log | \
	    awk '/tests passed, [0-9]+ tests failed out of/ { total += $$NF; failed += $$4 } \
	         END { printf "tests: %d passed, %d failed\n", total - failed, failed }'

# Each stage's heading comes before its first step.
stage-%:
	@echo "== $(STAGE_$*)"
STAGE_fuzz := 1 fuzz: corpus replay and a short fuzz run
STAGE_default := 2 default: unit and end-to-end tests
STAGE_wine := 3 wine: the Windows programs under wine
STAGE_browser := 4 browser: the web page in headless Chromium
STAGE_sanitize := 5 sanitize: the tests under AddressSanitizer and UndefinedBehaviorSanitizer

test-default: stage-default build
	@$(STEP) --tests "ctest --preset default" -- ctest --preset default -j $(JOBS)

test-wine: stage-wine build windows deps-wine
	@$(STEP) --tests "ctest --preset wine" -- ctest --preset wine

test-browser: stage-browser build deps-browser
	@$(STEP) --tests "ctest --preset browser" -- ctest --preset browser

test-sanitize: stage-sanitize deps-check deps-tests
	@$(STEP) --pick 'not built' "configure build/sanitize" -- cmake --preset sanitize
	@$(STEP) "build build/sanitize" -- cmake --build --preset sanitize -j $(JOBS)
	@$(STEP) --tests "ctest --preset sanitize" -- ctest --preset sanitize -j $(JOBS)

fuzz-build: stage-fuzz deps-fuzz deps-check
	@$(STEP) --pick 'not built' "configure build/fuzz" -- cmake --preset fuzz
	@$(STEP) "build build/fuzz (clang)" -- cmake --build --preset fuzz -j $(JOBS)
	@$(STEP) --tests "replay fuzz/corpus and fuzz/regressions" -- ctest --preset fuzz

# New inputs go to build/fuzz/work, never into the seed corpus in fuzz/corpus.
FUZZ_PICK := '^(Done [0-9]+ runs|stat::new_units_added|stat::peak_rss_mb)'
fuzz: fuzz-build
	@mkdir -p build/fuzz/work build/fuzz/check-work build/fuzz/mend-work
	@$(STEP) --pick $(FUZZ_PICK) "fuzz tova for $(FUZZ_SECONDS) s" -- \
	  build/fuzz/entry_fuzzer -max_total_time=$(FUZZ_SECONDS) -seed=$(FUZZ_SEED) -timeout=10 -rss_limit_mb=4096 \
	  -dict=fuzz/entry.dict -print_final_stats=1 -artifact_prefix=build/fuzz/ \
	  build/fuzz/work fuzz/corpus
	@$(STEP) --pick $(FUZZ_PICK) "fuzz tova-check for $(CHECK_FUZZ_SECONDS) s" -- \
	  build/fuzz/check_fuzzer -max_total_time=$(CHECK_FUZZ_SECONDS) -seed=$(FUZZ_SEED) -timeout=10 -rss_limit_mb=4096 \
	  -dict=fuzz/entry.dict -print_final_stats=1 -artifact_prefix=build/fuzz/check- \
	  build/fuzz/check-work fuzz/corpus
	@$(STEP) --pick $(FUZZ_PICK) "fuzz tova-check's mends for $(MEND_FUZZ_SECONDS) s" -- \
	  build/fuzz/mend_fuzzer -max_total_time=$(MEND_FUZZ_SECONDS) -seed=$(FUZZ_SEED) -timeout=10 -rss_limit_mb=4096 \
	  -print_final_stats=1 -artifact_prefix=build/fuzz/mend- \
	  build/fuzz/mend-work fuzz/mend_corpus

# The whole runs are on copies of the examples, on the regression corpus and on 10,000 varied
# sheets that bench/make_varied.py writes once into build/varied.
bench: build
	build/default/tova_benchmark --benchmark_min_time=0.5
	bench/whole_run.sh build/default/tova
	bench/whole_run.sh --sheets tests/data/regression build/default/tova
	@[ -d build/varied ] || python3 bench/make_varied.py build/varied 10000
	bench/whole_run.sh --sheets build/varied build/default/tova

clean:
	rm -rf build
