# Thin wrapper over the CMake presets.
#   make        build the default configuration
#   make demo   build, then load examples/sample.txt into the virtual scanner
#   make test   build and run every test: default and sanitizer builds, then
#               the Windows cross build (under Wine when it is installed)
#   make bench  build the benchmarks (Release) and run every one of them
#   make fuzz   build the fuzz targets (clang++, libFuzzer, ASan, UBSan) and
#               run each for FUZZ_SECONDS on a copy of its corpus
#   make fuzz-smoke  run each fuzz target over its seed corpus once
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
MINGW := $(shell command -v x86_64-w64-mingw32-g++-posix 2>/dev/null)
WINE := $(shell command -v wine64 2>/dev/null || command -v wine 2>/dev/null)

.PHONY: all build demo test test-default test-sanitize test-windows bench fuzz-build fuzz \
  fuzz-smoke format clean

all: build

build:
	cmake --preset default
	cmake --build --preset default --parallel $(JOBS)

demo: build
	build/default/tools/scanner-sim --port 1 -- build/default/scanfill 1 examples/sample.txt

test: test-default test-sanitize test-windows

test-default: build
	ctest --preset default --parallel $(JOBS)

test-sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize --parallel $(JOBS)
	ctest --preset sanitize --parallel $(JOBS)

test-windows:
ifeq ($(MINGW),)
	@echo "Windows build skipped: mingw-w64 (x86_64-w64-mingw32-g++-posix) is not installed."
else
	cmake --preset mingw
	cmake --build --preset mingw --parallel $(JOBS)
ifeq ($(WINE),)
	@echo "Windows tests skipped: Wine is not installed."
else
	WINEPREFIX=$(CURDIR)/build/mingw/wineprefix WINEDEBUG=-all ctest --preset mingw
endif
endif

# Every benchmark executable (named *_bench) under build/bench/bench, one
# after the other; each prints its own table of ratios at the end.
bench:
	cmake --preset bench
	cmake --build --preset bench --parallel $(JOBS)
	@set -e; for b in $$(find build/bench/bench -type f -perm -u+x -name '*_bench' | sort); do \
	  echo "=== $$b"; $$b; done

# Fuzz targets: fuzz/<name>.cpp with its seeds in fuzz/corpus/<name>/ and,
# optionally, a dictionary in fuzz/dict/<name>.dict. `make fuzz` grows a
# working corpus per target under FUZZ_BUILD (the seeds in the repository
# stay small) and puts any crashing input beside it; `make -j3 fuzz` runs
# the targets side by side. FUZZ_FLAGS adds libFuzzer options, for example
# FUZZ_FLAGS=-fork=4 for four processes per target.
FUZZ_SECONDS ?= 60
FUZZ_BUILD ?= build/fuzz
FUZZ_FLAGS ?=
FUZZ_TARGETS := $(sort $(notdir $(basename $(wildcard fuzz/*_fuzz.cpp))))
fuzz_dict = $(if $(wildcard fuzz/dict/$(1).dict),-dict=fuzz/dict/$(1).dict)

fuzz-build:
	cmake --preset fuzz -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) --target fuzzers --parallel $(JOBS)

fuzz: $(addprefix fuzz-run-,$(FUZZ_TARGETS))

fuzz-run-%: fuzz-build
	mkdir -p $(FUZZ_BUILD)/corpus/$* $(FUZZ_BUILD)/artifacts/$*
	cp -R fuzz/corpus/$*/. $(FUZZ_BUILD)/corpus/$*/
	$(FUZZ_BUILD)/fuzz/$* -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -artifact_prefix=$(FUZZ_BUILD)/artifacts/$*/ $(call fuzz_dict,$*) $(FUZZ_FLAGS) \
	  $(FUZZ_BUILD)/corpus/$*

fuzz-smoke: fuzz-build
	@set -e; for t in $(FUZZ_TARGETS); do \
	  echo "=== $$t"; \
	  $(FUZZ_BUILD)/fuzz/$$t -runs=0 -artifact_prefix=$(FUZZ_BUILD)/ fuzz/corpus/$$t; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
