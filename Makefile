# Two commands do everything: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build run test windows test-windows test-libqrencode-symbol sanitize fuzz bench screenshot screenshot-windows install package clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@$(BUILD)/bin/korvel-qr

# The Linux suite, then the Windows suite under Wine.
test: build windows
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	@cd $(WINDOWS_BUILD) && ctest --output-on-failure -j$(JOBS)

# The 64-bit Windows program's engine and its test programs, cross-built with mingw-w64
# (cmake/mingw-w64.cmake). Its tests run under Wine, in a prefix of the build folder's own.
WINDOWS_BUILD ?= build-windows

windows: deps
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake $(CMAKE_FLAGS) \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(WINDOWS_BUILD) -j$(JOBS)

test-windows: windows
	@cd $(WINDOWS_BUILD) && ctest --output-on-failure -j$(JOBS)

# The encoder with libqrencode's symbols instead of our own builder, in a build folder of its
# own: the encoder library and the image maker's tests over it are built and run; the
# placeholders ctest lists for the programs not built are left out.
LIBQRENCODE_SYMBOL_BUILD ?= build-libqrencode-symbol

test-libqrencode-symbol: deps
	@cmake -S . -B $(LIBQRENCODE_SYMBOL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_OWN_QR_SYMBOL=OFF > /dev/null
	@cmake --build $(LIBQRENCODE_SYMBOL_BUILD) -j$(JOBS) --target test_qr QRCodeWin32
	@cd $(LIBQRENCODE_SYMBOL_BUILD) && ctest --output-on-failure -j$(JOBS) -E '_NOT_BUILT' -R '^(MakeQrImageTest|RealEncoder)\.'

# The whole suite under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer.
# Only leaks inside third-party libraries are suppressed, by scripts/lsan.supp.
SANITIZE_BUILD ?= build-sanitize
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_SANITIZE=ON > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j$(JOBS)

# libFuzzer targets built with clang; each runs FUZZ_SECONDS from its seed corpus.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
		-DKORVEL_FUZZ=ON -DBUILD_TESTING=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) --target korvel_fuzzers -j$(JOBS)
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@scripts/run-benchmarks $(BUILD)

screenshot: build
	@scripts/screenshot $(BUILD)/bin/korvel-qr docs/screenshot.png

# The Windows program's window under Wine, from the zip, on the way of its end-to-end tests.
screenshot-windows: windows
	@scripts/screenshot-windows $(WINDOWS_BUILD) docs

install: build
	@cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

# The Debian package of the program alone: $(BUILD)/korvel-qr_<version>_<architecture>.deb.
package: configure
	@cmake --build $(BUILD) --target korvel-qr QRCodeWin32 -j$(JOBS)
	@cd $(BUILD) && cpack -G DEB

clean:
	@rm -rf $(BUILD)
