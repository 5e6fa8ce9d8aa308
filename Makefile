# Thin wrapper over the CMake presets.
#   make        build the default configuration
#   make demo   build, then load examples/sample.txt into the virtual scanner
#   make test   build and run every test: default and sanitizer builds, then
#               the Windows cross build (under Wine when it is installed)
#   make bench  build the benchmarks (Release) and run every one of them
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
MINGW := $(shell command -v x86_64-w64-mingw32-g++-posix 2>/dev/null)
WINE := $(shell command -v wine64 2>/dev/null || command -v wine 2>/dev/null)

.PHONY: all build demo test test-default test-sanitize test-windows bench format clean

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

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
