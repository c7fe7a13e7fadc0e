# Shortcuts for developers; the scripts do the work.
.PHONY: build run test unit gui e2e format bench fuzz soak
build:
	bash scripts/build
run:
	bash scripts/run-plinkerpad
test:
	bash scripts/run-tests
unit gui e2e:
	PLINKERPAD_SANITIZE=0 bash scripts/run-tests -L $@
format: build
	cmake --build build --target format
bench: build
	@for b in build/bin/bench_*; do [ -x "$$b" ] && "$$b"; done
fuzz:
	bash scripts/fuzz
soak:
	bash bench/soak
