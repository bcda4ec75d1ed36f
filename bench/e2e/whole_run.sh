#!/usr/bin/env bash
# The whole-run figure: every shipped plugin over a generated 1,000,000-line log, lines per second and peak memory.
# Usage: bench/e2e/whole_run.sh BUILD_DIR [LINES]   (build with -DCMAKE_BUILD_TYPE=Release for real figures)
set -euo pipefail
build=${1:?build folder}
lines=${2:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
plugins="$here/../../plugins"
log="$build/bench/e2e/chat-$lines.log"
mkdir -p "$(dirname "$log")"
# The generator is deterministic, so the log is made once and reused.
[ -s "$log" ] || "$build/bin/quillmeter-genlog" "$lines" 1 > "$log"
echo "log: $log ($(wc -c < "$log") bytes, $lines lines); plugins: $(cd "$plugins" && ls | tr '\n' ' ')"
"$build/bin/quillmeter-bench" "$log" "$plugins"
