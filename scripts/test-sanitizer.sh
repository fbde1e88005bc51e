#!/usr/bin/env bash
# Builds Brelvane with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and
# runs the whole test suite there. The few tests that cannot run under the sanitizers
# carry the label no-sanitizer (cases: their file no-sanitizer says why) or skip
# themselves there with their reason (unit tests), and are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# A CGAL source compiled with the sanitizers takes up to 5 GB: counted at 7 GiB each, the
# other sources on all cores.
cgal_jobs=$(./scripts/cgal-compile-jobs.sh 7)
cmake -S . -B build-asan -G Ninja -DBRELVANE_SANITIZE=ON -DBRELVANE_CGAL_COMPILE_JOBS="$cgal_jobs"
cmake --build build-asan --parallel "$(nproc)"
# A failed allocation throws as in the normal build instead of ending the process, and
# any report fails its test. Leaks are not checked: CGAL's Nef Minkowski sum and Mesa's
# EGL keep memory they never free, which would fail every test that reaches them.
export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=4096:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --label-exclude no-sanitizer
