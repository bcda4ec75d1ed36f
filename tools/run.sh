#!/usr/bin/env bash
# Installs what is missing, builds the program (release) and starts it from its build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --gui
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
exec ./build/bin/quillmeter "$@"
