# Set-up and everyday commands. `make run` and `make test` first install any
# Debian package the build, the tests or the program need and is missing.

BUILD ?= build
PACKAGES := g++ cmake ninja-build pkg-config qt6-base-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fontconfig fonts-liberation2 fonts-dejavu-core \
            dpkg-dev desktop-file-utils appstream
# `make bench` counts instructions under callgrind.
PACKAGES += valgrind
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: run test build configure deps format clean package

run: build
	./$(BUILD)/orvanta

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j 2

# orvanta_<version>_<arch>.deb in this folder, for `apt-get install ./orvanta_...deb`.
package: build
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/orvanta_*.deb .

build: configure
	cmake --build $(BUILD)

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Installs only what is missing, so a machine that has everything pays one
# dpkg query.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)

# The benchmarks, in a Release build of their own: one table of the logic, the
# slider on the real window, start-up and instruction counts (bench/README.md).
BENCH_BUILD ?= build-bench
.PHONY: bench
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DORVANTA_BUILD_BENCH=ON -DORVANTA_BUILD_TESTS=OFF >/dev/null
	cmake --build $(BENCH_BUILD)
	sh bench/run_benchmarks.sh $(BENCH_BUILD)
