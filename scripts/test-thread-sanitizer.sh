#!/usr/bin/env bash
# Builds the CGAL bridge's tests and brelvane_cli with ThreadSanitizer in build-tsan/ and
# runs the threaded paths there: the bridge's unit tests and the cases of unions,
# differences, intersections, Minkowski sums and hulls. Any race report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# A CGAL source compiled with ThreadSanitizer takes under 3 GB: counted at 5 GiB each.
cgal_jobs=$(./scripts/cgal-compile-jobs.sh 5)
cmake -S . -B build-tsan -G Ninja -DBRELVANE_THREAD_SANITIZE=ON -DBRELVANE_CGAL_COMPILE_JOBS="$cgal_jobs"
cmake --build build-tsan --parallel "$(nproc)" --target unit_cgal brelvane_cli
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1"
# Only unit_cgal of the unit test programs is built here: its tests are the unit tests
# that are registered (the others stand as placeholders named _NOT_BUILT).
ctest --test-dir build-tsan --output-on-failure --parallel "$(nproc)" -E '_NOT_BUILT' \
  -R '^[A-Z][A-Za-z0-9_]*\.|^case/[a-z]+/.*(union|difference|intersection|minkowski|hull)'
