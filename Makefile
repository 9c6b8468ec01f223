# `make run` and `make test` do all the set-up on a fresh Debian 12 machine.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: all deps build run test check check-asan check-fuzz package format clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIXOTAL_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/brixotal

# Every test: the normal build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzzing run.
test: check check-asan check-fuzz

check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

check-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBRIXOTAL_SANITIZE=ON \
		-DBRIXOTAL_BENCH=OFF -DBRIXOTAL_WERROR=ON
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

check-fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIXOTAL_FUZZ=ON \
		-DBRIXOTAL_UI=OFF -DBRIXOTAL_BENCH=OFF -DBRIXOTAL_WERROR=ON
	cmake --build build-fuzz -j $(JOBS)
	ctest --test-dir build-fuzz --output-on-failure -j $(JOBS)

# The Debian package, from a build of its own with Debian's hardening flags and no tests, then
# checked with lintian. The package lands in $(PACKAGE_BUILD)/deb.
PACKAGE_BUILD ?= build-package
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
		-DBRIXOTAL_BENCH=OFF -DBRIXOTAL_BINDIR=games \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -rf $(PACKAGE_BUILD)/deb
	cd $(PACKAGE_BUILD) && cpack -G DEB -B deb
	tests/packaging/lint-deb.sh $(PACKAGE_BUILD)/deb

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(PACKAGE_BUILD)

# --- Windows -----------------------------------------------------------------------------------
# A portable Windows build made here with Debian's MinGW-w64 and a Qt built once per machine
# (scripts/windows/build-qt.sh), and its tests under Wine. Not part of `make test`.
WINDOWS_BUILD ?= build-windows

.PHONY: windows windows-test
windows: deps
	JOBS=$(JOBS) scripts/windows/build.sh $(WINDOWS_BUILD)

windows-test: windows
	JOBS=$(JOBS) scripts/windows/test.sh $(WINDOWS_BUILD)
