# Set-up and everyday commands. `make run` first installs any Debian package
# that building and running the programs need and is missing; `make test`
# installs the rest, which the tests, the benchmarks and the tools need.

BUILD ?= build
# What building and running orvanta and orvanta-cli need (`make deps-run`):
# the compiler and build tools, Qt with its SVG module, and the fonts the
# windows were laid out with. orvanta-cli reads its arguments with CLI11 and
# writes JSON with nlohmann-json.
RUN_PACKAGES := g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev \
                fontconfig fonts-liberation2 fonts-dejavu-core libcli11-dev nlohmann-json3-dev
# Everything else, for the tests, the benchmarks, the package and `make format`
# (`make deps` installs both lists).
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev desktop-file-utils appstream
# The sanitized build and the fuzz targets.
TEST_PACKAGES += clang libclang-rt-14-dev
# `make bench` counts instructions under callgrind.
TEST_PACKAGES += valgrind
# The netlist test runs exported designs through ngspice.
TEST_PACKAGES += ngspice
# The package_lintian test runs Debian's package checker on the .deb; gzip packs
# its man pages and changelog.
TEST_PACKAGES += lintian gzip
# The screen-reader tests: X server, D-Bus session, AT-SPI bus, libatspi client, wheel input.
TEST_PACKAGES += xvfb dbus at-spi2-core python3-gi gir1.2-atspi-2.0 xdotool
# The window-position test: a window manager that draws title bars; xprop and xwininfo.
TEST_PACKAGES += openbox x11-utils
# xvfb-run, for the check that Qt takes the X11 options orvanta lets through.
TEST_PACKAGES += xauth
# main_window_test_de runs under the de_DE.UTF-8 locale, which `make deps`
# generates from this package's data.
TEST_PACKAGES += locales
# `make format`.
TEST_PACKAGES += clang-format
# `make web`: the design core compiled to WebAssembly (emscripten; its link
# step needs Debian's node-acorn, found through NODE_PATH).
TEST_PACKAGES += emscripten
# The page's tests and benchmarks: headless Chromium driven by Selenium.
TEST_PACKAGES += chromium chromium-driver python3-selenium
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

# Each fuzz target's run: FUZZ_SECONDS in `make fuzz`, FUZZ_TEST_SECONDS in
# `make test`, two at a time.
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 20
FUZZ_JOBS ?= 2

.PHONY: run programs test build configure configure-programs deps deps-run format clean \
        package sanitize sanitize-build fuzz web

# The two programs, orvanta and orvanta-cli, in $(BUILD)/; then the
# calculator starts. Nothing the tests need is installed or built.
run: programs
	$(abspath $(BUILD))/orvanta

programs: configure-programs
	cmake --build $(BUILD) --target orvanta orvanta-cli

# The README's pictures, copied from the screenshots the tests draw now
# (tests/readme/readme_screenshots.cmake lists them).
.PHONY: screenshots
screenshots: build
	ctest --test-dir $(BUILD) -L '^screenshots$$' --output-on-failure
	cmake -DMODE=refresh -DSCREENSHOTS=$(BUILD)/screenshots -DDOCS=docs \
	  -P tests/readme/readme_screenshots.cmake

# Every test has a deadline: the tests/ entries their own TIMEOUT, any other
# (the package checks, the fuzz runs) these seconds, past a fuzz run's length.
TEST_TIMEOUT ?= 600
SANITIZE_TEST_TIMEOUT ?= 1500

# Two passes (tests/CMakeLists.txt lists the labels). The normal build runs
# every test, the page's among them, which the build makes first. Then one
# clang build, instrumented for AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer's coverage, runs every test that executes our code (all but
# the web, ngspice and package labels) beside a short run of every fuzz target.
test: build
	@unlabelled=$$(ctest --test-dir $(BUILD) -N -LE . | grep -c '^ *Test *#'); \
	  [ "$$unlabelled" -eq 0 ] || { ctest --test-dir $(BUILD) -N -LE .; \
	  echo "these tests have no label: give each its label in tests/"; exit 1; }
	ctest --test-dir $(BUILD) --output-on-failure -j 2 --timeout $(TEST_TIMEOUT)
	$(MAKE) --no-print-directory sanitize

sanitize: sanitize-build
	FUZZ_SECONDS=$(FUZZ_TEST_SECONDS) ctest --preset sanitize -j 2 \
	  --timeout $(SANITIZE_TEST_TIMEOUT)

sanitize-build: deps
	@[ -f build-sanitize/build.ninja ] || cmake --preset sanitize
	cmake --build --preset sanitize

fuzz: sanitize-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz -j $(FUZZ_JOBS) \
	  --timeout $$(( $(FUZZ_SECONDS) + $(TEST_TIMEOUT) ))

# orvanta_<version>_<arch>.deb in this folder, for `apt-get install ./orvanta_...deb`:
# only what the package holds is built (orvanta_packaged).
# cpack finds the libraries' packages with dpkg-dev's dpkg-shlibdeps.
package: configure-programs
	@$(call INSTALL_MISSING,dpkg-dev)
	cmake --build $(BUILD) --target orvanta_packaged
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/orvanta_*.deb .

build: configure
	cmake --build $(BUILD)

# The page: the design core in WebAssembly and its static page, in
# build-web/ (index.html, app.js, style.css, orvanta.js).
WEB_BUILD ?= build-web
web: deps
	sh web/build_page.sh . $(WEB_BUILD)

CMAKE_CONFIGURE := cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# `make run` configures without the tests, whose tools it does not install;
# `make test` turns them on in the same folder.
configure-programs: deps-run
	@[ -f $(BUILD)/build.ninja ] || $(CMAKE_CONFIGURE) -DORVANTA_BUILD_TESTS=OFF

configure: deps
	@grep -qs '^ORVANTA_BUILD_TESTS:BOOL=ON$$' $(BUILD)/CMakeCache.txt || \
	  $(CMAKE_CONFIGURE) -DORVANTA_BUILD_TESTS=ON

# Each installs only what is missing, so a machine that has everything pays
# one dpkg query.
INSTALL_MISSING = missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

deps-run:
	@$(call INSTALL_MISSING,$(RUN_PACKAGES))

deps:
	@$(call INSTALL_MISSING,$(RUN_PACKAGES) $(TEST_PACKAGES))
	@locale -a | grep -qx 'de_DE\.utf8' || { \
	  echo "Generating the de_DE.UTF-8 locale"; \
	  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || \
	    echo 'de_DE.UTF-8 UTF-8' | $(SUDO) tee -a /etc/locale.gen >/dev/null; \
	  $(SUDO) locale-gen; \
	}

# The lists, for the set-up's own test (tests/check_make_run.cmake).
.PHONY: print-run-packages print-test-packages
print-run-packages:
	@echo $(RUN_PACKAGES)
print-test-packages:
	@echo $(TEST_PACKAGES)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-sanitize $(WEB_BUILD)

# The benchmarks, in a Release build of their own: one table of the logic, the
# slider on the real window, start-up and instruction counts (bench/README.md).
BENCH_BUILD ?= build-bench
.PHONY: bench
bench: deps web
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DORVANTA_BUILD_BENCH=ON -DORVANTA_BUILD_TESTS=OFF >/dev/null
	cmake --build $(BENCH_BUILD)
	WEB_BUILD=$(WEB_BUILD) sh bench/run_benchmarks.sh $(BENCH_BUILD)
