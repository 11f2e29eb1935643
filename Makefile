# The two commands a player or CI needs: `make run` and `make test`.
BUILD ?= build
ASAN  ?= build-asan
PYTHON ?= /usr/bin/python3
XVFB  = xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX +render -noreset"
JOBS ?= $(shell nproc)
# CI treats warnings as errors; local builds only show them.
WERROR = $(if $(CI),ON,OFF)

.PHONY: all deps build run test unit-asan bench fuzz pictures sounds font clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREZLIN_WERROR=$(WERROR)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The game alone: the tests and benchmarks are built by `make test` and `make bench`.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target brezlin
	./$(BUILD)/brezlin

$(ASAN)/build.ninja: | deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREZLIN_SANITIZE=ON -DBREZLIN_WERROR=$(WERROR)

unit-asan: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest -L unit --output-on-failure -j $(JOBS)

test: build unit-asan
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $(XVFB) $$b; done

# The settings record reader under libFuzzer, for FUZZ_SECONDS; `make test`
# runs it for a few seconds. Needs clang++, which scripts/install-deps brings.
FUZZ_SECONDS ?= 600
fuzz: build
	@if [ -x $(BUILD)/fuzz/prefs_fuzz ]; then \
	  $(BUILD)/fuzz/prefs_fuzz -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(BUILD)/fuzz/ \
	    $(BUILD)/fuzz/corpus fuzz/seeds; \
	else \
	  echo "No fuzz target: clang++ was not found when $(BUILD) was configured."; \
	fi

# Generated data: re-run these after changing a generator, then commit Grafix/.
pictures: deps
	$(PYTHON) tools/pictures/make_pictures.py Grafix $(BUILD)/pictures.png

sounds: deps
	$(PYTHON) tools/sounds/make_sounds.py Grafix

font: deps
	$(PYTHON) tools/font/make_font.py src/platform/default_font.inc

clean:
	rm -rf $(BUILD) $(ASAN)
