#!/usr/bin/env bash
# The side-by-side comparison: the shipped plugins and the reference logic (a VBScript and a JScript plugin through
# quillmeter-batch, python3, a bare JavaScriptCore host, node when installed) over one generated log, in
# interleaved rounds; prints medians, the ratios to python3 and peak memory, and checks that the figures agree.
# Usage: bench/compare/run.sh BUILD_DIR [LINES] [compare.py options...]   (a Release build; needs python3)
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
shift
lines=1000000
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
    lines=$1
    shift
fi
here=$(cd "$(dirname "$0")" && pwd)
command -v python3 > /dev/null || { echo "Der Vergleich braucht python3." >&2; exit 2; }
for tool in bin/quillmeter-batch bin/quillmeter-genlog bench/jsc-host; do
    [ -x "$build/$tool" ] || { echo "Es fehlt $build/$tool: zuerst bauen (cmake --build $build)." >&2; exit 2; }
done
log="$build/bench/compare/chat-$lines.log"
mkdir -p "$(dirname "$log")"
# The generator is deterministic, so the log is made once and reused.
[ -s "$log" ] || "$build/bin/quillmeter-genlog" "$lines" 1 > "$log"
exec python3 "$here/compare.py" "$build" "$log" "$@"
