# Shortcuts for developers; the scripts do the work.
MAKEFLAGS += --no-print-directory
.PHONY: build run test unit gui e2e apps format bench install package fuzz soak
build:
	bash scripts/build
run:
	bash scripts/run-plinkerpad
test:
	bash scripts/run-tests
unit gui e2e apps:
	PLINKERPAD_SANITIZE=0 bash scripts/run-tests -L $@
format: build
	cmake --build build --target format
bench: build
	@for b in build/bin/bench_*; do [ -x "$$b" ] && "$$b"; done
# The programs alone (no tests), into /usr/local, or elsewhere with PREFIX=...: make install PREFIX=~/.local
install:
	bash scripts/build --programs
	cmake --install build $(if $(PREFIX),--prefix $(PREFIX))
# The Debian package plinkerpad_<version>_<arch>.deb, in build/: the programs alone, built with the
# hardening flags of dpkg-buildflags, their dependencies found by dpkg-shlibdeps.
package:
	bash scripts/setup-deps build run package
	bash scripts/build --programs -DPLINKERPAD_BUILDFLAGS=ON
	cmake --build build --target package
fuzz:
	bash scripts/fuzz
soak:
	bash bench/soak
