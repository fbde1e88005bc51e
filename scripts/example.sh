#!/usr/bin/env bash
# Installs what is needed, builds Brelvane and compiles the example model.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build --parallel
./build/src/cli/brelvane_cli examples/bracket.brvl -o build/bracket.stl
echo "Wrote build/bracket.stl"
