# The two commands a newcomer types: `make run` and `make test`.
# Both install what is missing from Debian's packages first.

PRESET ?= dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

BUILD_PACKAGES := build-essential cmake ninja-build pkg-config \
	libx11-dev libxext-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-liberation2
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev libxtst-dev \
	xvfb xdotool x11-utils x11-apps imagemagick desktop-file-utils \
	python3 python3-gi gir1.2-gtk-3.0 python3-pyqt5 openbox x11-xserver-utils xsettingsd
FUZZ_PACKAGES := clang libclang-rt-dev

missing = $(shell for p in $(1); do \
	dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done)

define install
	@pkgs="$(call missing,$(1))"; if [ -n "$$pkgs" ]; then \
		echo "Installing: $$pkgs"; \
		$(SUDO) apt-get update -q && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$pkgs; fi
endef

.PHONY: run test build deps test-deps fuzz-deps format-check bench fuzz install clean

run: deps build
	./build/$(PRESET)/quelva

test: deps test-deps build
	ctest --preset $(PRESET)

build:
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

deps:
	$(call install,$(BUILD_PACKAGES))

test-deps:
	$(call install,$(TEST_PACKAGES))

fuzz-deps:
	$(call install,$(FUZZ_PACKAGES))

format-check:
	$(call install,clang-format)
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h' '*.c')

bench: PRESET = release
bench: deps test-deps build
	bash bench/run

FUZZ_SECONDS ?= 60
fuzz: deps fuzz-deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	bash fuzz/run $(FUZZ_SECONDS)

# The settings save under a full disk, a read-only directory and kills.
.PHONY: faults
faults: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target settings_saver
	ctest --preset $(PRESET) -L faults

install: PRESET = release
install: deps build
	$(SUDO) cmake --install build/release

clean:
	rm -rf build
