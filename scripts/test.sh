#!/usr/bin/env bash
# Installs what is needed, builds Brelvane and runs the whole test suite in build/, then
# builds it with the sanitizers and runs the suite again there (scripts/test-sanitizer.sh),
# then runs the threaded paths with ThreadSanitizer (scripts/test-thread-sanitizer.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DBRELVANE_WERROR=ON
cmake --build build --parallel
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
./scripts/test-sanitizer.sh
./scripts/test-thread-sanitizer.sh
