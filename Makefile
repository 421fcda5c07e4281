# The two commands a newcomer types: `make run` and `make test`.
# Both install what is missing from Debian's packages first.

PRESET ?= dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

BUILD_PACKAGES := build-essential cmake ninja-build pkg-config \
	libx11-dev libxext-dev libxrandr-dev libwayland-dev libxkbcommon-dev wayland-protocols \
	libfreetype-dev libfontconfig-dev libdbus-1-dev zlib1g-dev fonts-dejavu-core \
	fonts-liberation2 gettext librsvg2-bin
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev libxtst-dev \
	xvfb xdotool x11-utils x11-apps imagemagick desktop-file-utils \
	python3 python3-gi gir1.2-gtk-3.0 python3-pyqt5 openbox dbus-daemon \
	appstream man-db x11-xserver-utils xsettingsd weston sway wtype grim wayvnc foot \
	at-spi2-core python3-pyatspi locales fonts-noto-cjk
# Without recommends: the compositors, the clipboard manager and the RDP client (a seat
# of its own in weston) alone, not the desktops that come with them.
TEST_PACKAGES_LEAN := kwin-wayland mutter xfce4-clipman freerdp2-x11 openssl
PACKAGE_PACKAGES := dpkg-dev file lintian
FUZZ_PACKAGES := clang libclang-rt-dev
# The asan preset builds with clang, so two compilers check the code.
SANITIZER_PACKAGES := clang libclang-rt-dev

missing = $(shell for p in $(1); do \
	dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done)

# How long the set-up waits for another package manager (the unattended
# upgrades of a fresh desktop) to let the package lock go, in seconds.
LOCK_WAIT ?= 600

define install
	@pkgs="$(call missing,$(1))"; if [ -n "$$pkgs" ]; then \
		echo "Installing: $$pkgs"; \
		bash tools/apt_install.sh $(LOCK_WAIT) $(2) -- $$pkgs; fi
endef

.PHONY: run test build deps test-deps package-deps fuzz-deps format-check bench fuzz \
	install uninstall package clean

run: deps build
	./build/$(PRESET)/quelva

test: deps test-deps $(if $(filter asan,$(PRESET)),sanitizer-deps) build
	ctest --preset $(PRESET)

build:
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

deps:
	$(call install,$(BUILD_PACKAGES))

test-deps:
	$(call install,$(TEST_PACKAGES))
	$(call install,$(TEST_PACKAGES_LEAN),--no-install-recommends)

package-deps:
	$(call install,$(PACKAGE_PACKAGES))

fuzz-deps:
	$(call install,$(FUZZ_PACKAGES))

sanitizer-deps:
	$(call install,$(SANITIZER_PACKAGES))

# The shell scripts of the tests, benchmarks, fuzzers and tools (settings in .shellcheckrc).
shellcheck:
	$(call install,shellcheck)
	shellcheck $$(git ls-files 'tests/*.sh' 'tests/*.bash' 'bench/*.sh' 'tools/*.sh' bench/run fuzz/run)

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

# After a text of the program is added or changed: the template and every
# catalog in po/ brought up to date (then translate what it reports missing).
.PHONY: po
po:
	bash po/update.sh

# The settings save under a full disk, a read-only directory and kills.
.PHONY: faults
faults: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target settings_saver
	ctest --preset $(PRESET) -L faults

# DESTDIR=<dir> installs into a staging tree; give uninstall the same DESTDIR.
install: PRESET = release
install: deps build
	$(SUDO) env DESTDIR="$$DESTDIR" cmake --install build/release

uninstall:
	$(SUDO) env DESTDIR="$$DESTDIR" cmake -DMANIFEST=build/release/install_manifest.txt \
		-P cmake/Uninstall.cmake

# The Debian package from the release build, and the window's picture that
# its metadata shows as the screenshot.
package: PRESET = release
package: deps package-deps build
	cmake --build build/release --target screenshot
	cd build/release && cpack -G DEB >cpack.log || { cat cpack.log; exit 1; }
	@echo "Screenshot: $(CURDIR)/build/release/resources/screenshot.png"
	@sed -n 's/^CPack: - package: \(.*\) generated\.$$/Package: \1/p' build/release/cpack.log

clean:
	rm -rf build
