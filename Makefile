# `make run` and `make test` do all the set-up on a fresh Debian 12 machine.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# The build folders, like the version and the artefacts' names, are set once in scripts/project.sh;
# each may be given here instead (`make test BUILD=other`). Each tree's configuration is a preset
# in CMakePresets.json, named after its usual folder.
folders := $(shell scripts/project.sh BUILD SAN_BUILD PACKAGE_BUILD WINDOWS_BUILD)
BUILD ?= $(word 1,$(folders))
SAN_BUILD ?= $(word 2,$(folders))
PACKAGE_BUILD ?= $(word 3,$(folders))
WINDOWS_BUILD ?= $(word 4,$(folders))
# Every artefact takes its times from the last commit (the archive tools, Qt's resource compiler
# and CPack read it), so that two builds of one commit give the same bytes.
ifeq ($(origin SOURCE_DATE_EPOCH),undefined)
SOURCE_DATE_EPOCH := $(shell scripts/source-date.sh 2>/dev/null)
endif
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all deps configure build run test check check-all san-configure san-build check-san fuzz \
	window-diff package format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset build -B $(BUILD)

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

san-configure: deps
	cmake --preset build-san -B $(SAN_BUILD)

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
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	DEB_CPPFLAGS="$$($(DEB_FLAGS) CPPFLAGS)" DEB_CXXFLAGS="$$($(DEB_FLAGS) CXXFLAGS)" \
		DEB_LDFLAGS="$$($(DEB_FLAGS) LDFLAGS)" cmake --preset build-package -B $(PACKAGE_BUILD)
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

.PHONY: windows windows-test
windows: deps
	JOBS=$(JOBS) scripts/windows/build.sh $(WINDOWS_BUILD)

windows-test: windows
	JOBS=$(JOBS) scripts/windows/test.sh $(WINDOWS_BUILD)

# --- Other desktops ----------------------------------------------------------------------------
# The game played through GNOME, KDE Plasma's KWin and Xfce, on X11 and Wayland, each started
# headless (tests/desktops). Not part of `make test`. DESKTOPS names some of them (the class names
# in tests/helpers/sessions.py). desktops-hints measures what each window manager does with each
# way a window can ask not to be resized by dragging (bench/desktops).
.PHONY: desktops-test desktops-hints
desktops-test: configure
	JOBS=$(JOBS) scripts/desktops/test.sh $(BUILD) $(DESKTOPS)

desktops-hints: configure
	JOBS=$(JOBS) scripts/desktops/hints.sh $(BUILD) $(DESKTOPS)

# What a release publishes, into build-release/ (RELEASE_BUILD): the source archive, the Debian
# package, the Windows zip and installer, each built twice and checked to be the same bytes, and
# SHA256SUMS. It builds the last commit and refuses a tree with uncommitted changes. Not part of
# `make test`.
.PHONY: release
release: deps
	scripts/release.sh
