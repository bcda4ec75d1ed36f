#!/usr/bin/env bash
# Installs what is missing, builds the programs (release) with what they need beside them, and starts Quillmeter
# from its build folder. Tests and benchmarks are left out; tools/test.sh builds and runs those.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --gui
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target quillmeter quillmeter-batch quillmeter-script
exec ./build/bin/quillmeter "$@"
