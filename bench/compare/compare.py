#!/usr/bin/env python3
"""The side-by-side comparison behind run.sh: every variant over one log, in interleaved rounds.

Variants: the shipped plugins through quillmeter-batch; the reference logic as a VBScript and as a JScript plugin
through quillmeter-batch; the same logic in python3, in a bare JavaScriptCore host and in node (when installed).
Each round runs every variant once, starting with a different one each round, so that a change in the machine's
load falls on all of them alike. Prints the medians, the ratios to python3 and the peak memory, and checks that
every reference variant reports the same figures and that the shipped plugins write the same page every round.
"""
import argparse
import html
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))


class Variant:
    def __init__(self, name, command, figures, page=None):
        self.name = name
        self.command = command
        self.figures = figures  # reads the reported figures after a run
        self.page = page  # the result page a batch run writes
        self.wall = []
        self.cpu = []
        self.peak_kb = 0
        self.outputs = set()


def run_once(variant):
    """Runs the variant once; records its wall-clock and processor time, its peak memory and its figures."""
    if variant.page and os.path.exists(variant.page):
        os.remove(variant.page)
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        process = subprocess.Popen(variant.command, stdout=out, stderr=err)
        # wait4 gives this child's own processor time and peak memory.
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        output, errors = out.read(), err.read().decode("utf-8", "replace")
    if process.returncode != 0:
        sys.exit("%s failed (%d):\n%s" % (variant.name, process.returncode, errors))
    if errors.strip():
        sys.stderr.write("%s wrote to standard error:\n%s\n" % (variant.name, errors))
    variant.wall.append(wall)
    variant.cpu.append(usage.ru_utime + usage.ru_stime)
    variant.peak_kb = max(variant.peak_kb, usage.ru_maxrss)
    variant.outputs.add(variant.figures(output))


def normalised(text):
    lines = text.replace("\r\n", "\n").replace("\r", "\n").strip("\n").split("\n")
    return "\n".join(line.rstrip() for line in lines)


def printed_text_box(out):
    """The text a host printed for AddTextBox: the lines after the caption."""
    return normalised(out.decode("utf-8").split("\n", 1)[1])


def page_text_box(path):
    """The text of the page's first text box: where the reference plugins put their figures."""
    with open(path, "rb") as page:
        markup = page.read().decode("iso-8859-1")
    found = re.search(r"<textarea[^>]*>(.*?)</textarea>", markup, re.S)
    return normalised(html.unescape(found.group(1))) if found else "(keine Textbox)"


def page_bytes(path):
    with open(path, "rb") as page:
        return page.read()


def stage(folder, plugin, plugin_id):
    """A plugins folder with the shipped include scripts and one plugin, and a settings file switching it on."""
    os.makedirs(folder, exist_ok=True)
    for include in ("include.vbs", "include.js"):
        shutil.copy(os.path.join(SOURCE, "plugins", include), folder)
    shutil.copy(plugin, folder)
    settings = folder + ".ini"
    with open(settings, "w") as ini:
        ini.write("[settings]\nsecure=1\n[plugins]\n%s=1\n" % plugin_id)
    return settings


def variants(build, log, work, wanted):
    batch = os.path.join(build, "bin", "quillmeter-batch")
    result = []

    def add(name, command, figures, page=None):
        if wanted is None or name in wanted:
            result.append(Variant(name, command, figures, page))

    shipped_page = os.path.join(work, "shipped.html")
    add("shipped plugins", [batch, log, "--plugins", os.path.join(SOURCE, "plugins"), "--settings",
                            os.path.join(SOURCE, "dist", "setup.ini"), "--output", shipped_page],
        lambda out: page_bytes(shipped_page), shipped_page)
    for language, plugin_id in (("vbs", "bench.reference.vbs"), ("js", "bench.reference.js")):
        folder = os.path.join(work, language)
        settings = stage(folder, os.path.join(HERE, "reference." + language), plugin_id)
        page = os.path.join(work, language + ".html")
        add("%s plugin" % ("VBScript" if language == "vbs" else "JScript"),
            [batch, log, "--plugins", folder, "--settings", settings, "--output", page],
            lambda out, page=page: page_text_box(page), page)
    add("python3", [sys.executable, os.path.join(HERE, "reference.py"), log],
        lambda out: normalised(out.decode("utf-8")))
    host = os.path.join(build, "bench", "jsc-host")
    reference_js = os.path.join(HERE, "reference.js")
    add("JavaScriptCore host", [host, reference_js, log], printed_text_box)
    add("JavaScriptCore host + time limit", [host, reference_js, log, "--time-limit"],
        printed_text_box)
    node = shutil.which("node") or shutil.which("nodejs")
    if node:
        add("node", [node, os.path.join(HERE, "node_host.js"), reference_js, log],
            printed_text_box)
    return result


def load():
    try:
        return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()
    except OSError:
        return "(uptime fehlt)"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="build folder (Release)")
    parser.add_argument("log", help="the generated log")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--only", help="comma-separated variant names to run (default: all but the time-limit host)")
    parser.add_argument("--memory", action="store_true",
                        help="afterwards, the shipped plugins' peak memory over logs of 1/4, 1/2, 1 and 2 times "
                             "the length")
    args = parser.parse_args()

    with open(args.log, "rb") as log:
        lines = sum(1 for _ in log)
    wanted = set(args.only.split(",")) if args.only else None
    work = tempfile.mkdtemp(prefix="qm-compare-")
    try:
        all_variants = variants(os.path.abspath(args.build), os.path.abspath(args.log), work, wanted)
        if wanted is None:
            all_variants = [v for v in all_variants if "time limit" not in v.name]
        print("log: %s (%d lines, %d bytes)" % (args.log, lines, os.path.getsize(args.log)))
        print("load before: %s" % load())
        for round_number in range(args.rounds):
            shift = round_number % len(all_variants)
            order = all_variants[shift:] + all_variants[:shift]
            for variant in order:
                run_once(variant)
            sys.stderr.write("round %d: %s\n" % (round_number + 1, ", ".join(
                "%s %.2f s" % (v.name, v.wall[-1]) for v in all_variants)))
        print("load after:  %s" % load())
    finally:
        shutil.rmtree(work, ignore_errors=True)

    python = next((v for v in all_variants if v.name == "python3"), None)
    base = statistics.median(python.wall) if python else None
    print()
    print("| variant | median s | lines/s | x python3 | median CPU s | peak MB |")
    print("|---|---:|---:|---:|---:|---:|")
    for v in all_variants:
        wall = statistics.median(v.wall)
        ratio = "%.2f" % (base / wall) if base else "-"
        print("| %s | %.3f | %.0f | %s | %.3f | %.0f |" % (v.name, wall, lines / wall, ratio,
                                                            statistics.median(v.cpu), v.peak_kb / 1024))
    print()
    ok = True
    for v in all_variants:
        if len(v.outputs) != 1:
            print("FEHLER: %s gab nicht in jeder Runde dasselbe Ergebnis." % v.name)
            ok = False
    reference = [v for v in all_variants if v.name != "shipped plugins"]
    figures = {next(iter(v.outputs)) for v in reference if v.outputs}
    if len(figures) > 1:
        ok = False
        print("FEHLER: die Varianten melden verschiedene Zahlen:")
        for v in reference:
            print("--- %s\n%s" % (v.name, next(iter(v.outputs))))
    elif figures:
        print("all reference variants report the same figures:")
        print(next(iter(figures)))
    if args.memory:
        memory_by_length(os.path.abspath(args.build), lines)
    return 0 if ok else 1


def memory_by_length(build, lines):
    """The shipped plugins' peak memory over generated logs of several lengths: it should not grow with them."""
    work = tempfile.mkdtemp(prefix="qm-memory-")
    try:
        print()
        print("| lines | peak MB (shipped plugins) |")
        print("|---:|---:|")
        for length in (lines // 4, lines // 2, lines, lines * 2):
            log = os.path.join(work, "chat.log")
            with open(log, "wb") as out:
                subprocess.run([os.path.join(build, "bin", "quillmeter-genlog"), str(length), "1"], stdout=out,
                               check=True)
            shipped = [v for v in variants(build, log, work, {"shipped plugins"})][0]
            run_once(shipped)
            print("| %d | %.0f |" % (length, shipped.peak_kb / 1024))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
