# `make run` and `make test` do all the set-up on a fresh Debian 12 machine.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-san
# Ninja for a new tree; a tree already configured keeps the generator it has.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)
# Every artefact takes its times from the last commit (for the archive tools, Qt's resource
# compiler and CPack), so that two builds of one commit give the same bytes. A source archive made
# by `git archive` has no history and carries that time in packaging/source-date instead.
SOURCE_DATE_EPOCH ?= $(shell grep -sx '[0-9][0-9]*' packaging/source-date || git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all deps configure build run test check check-all san-configure san-build check-san fuzz \
	window-diff package format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIXOTAL_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game alone: neither the tests nor the tools.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target brixotal
	$(BUILD)/app/brixotal

# Every test twice: in the normal build, and in a clang build under AddressSanitizer and
# UndefinedBehaviorSanitizer that also holds the fuzz targets; the two trees build side by side.
test: configure
	MAKE="$(MAKE)" BUILD=$(BUILD) SAN_BUILD=$(SAN_BUILD) JOBS=$(JOBS) scripts/test.sh

# The quick loop: the normal build's tests without the long runs (the soaks and fuzzing).
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE long

check-all: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Line tables are all the sanitizers' and libFuzzer's reports need, and compile a fifth faster
# than full debug information.
san-configure: deps
	CXX=clang++ cmake -S . -B $(SAN_BUILD) $(call generator,$(SAN_BUILD)) \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
		-DBRIXOTAL_FUZZ=ON -DBRIXOTAL_BENCH=OFF -DBRIXOTAL_WERROR=ON

san-build: san-configure
	cmake --build $(SAN_BUILD) -j $(JOBS)

check-san: san-build
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The long fuzzing run, FUZZ_SECONDS per target (default 600), growing the saved corpus.
FUZZ_SECONDS ?= 600
fuzz: san-build
	cmake -B $(SAN_BUILD) -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(SAN_BUILD) --target fuzz

# The real window against the rules on many more random scripts than `make test` plays; SEED
# chooses them.
SEED ?= 1
window-diff: build
	$(BUILD)/tests/window-sim/brixotal-window-diff --seed $(SEED) --scripts 5000 --steps 80 \
		--scenarios tests/sim/scenarios

# The Debian package, from a build of its own with Debian's hardening flags, the game alone, then
# checked with lintian. The package lands in $(PACKAGE_BUILD)/deb. CPack writes the package's own
# archive members with the umask's modes, hence 022 there.
PACKAGE_BUILD ?= build-package
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake -S . -B $(PACKAGE_BUILD) $(call generator,$(PACKAGE_BUILD)) -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
		-DBRIXOTAL_BINDIR=games \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -rf $(PACKAGE_BUILD)/deb
	cd $(PACKAGE_BUILD) && umask 022 && cpack -G DEB -B deb
	tests/packaging/lint-deb.sh $(PACKAGE_BUILD)/deb

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(PACKAGE_BUILD)

# --- Windows -----------------------------------------------------------------------------------
# A portable Windows build made here with Debian's MinGW-w64 and a Qt built once per machine
# (scripts/windows/build-qt.sh), and its tests under Wine. Not part of `make test`.
WINDOWS_BUILD ?= build-windows

.PHONY: windows windows-test
windows: deps
	JOBS=$(JOBS) scripts/windows/build.sh $(WINDOWS_BUILD)

windows-test: windows
	JOBS=$(JOBS) scripts/windows/test.sh $(WINDOWS_BUILD)
