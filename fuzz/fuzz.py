#!/usr/bin/env python3
"""Mutation fuzzing of brelvane_cli through the sanitizer build.

Takes the scripts of the end-to-end cases (tests/cases/*/*/*.brvl) as seeds, mutates
them (byte flips, truncations, numbers swapped for huge, NaN, negative and -0 values,
deep nesting, invalid UTF-8, lines of one script spliced into another) and runs each
mutant through the sanitizer build's brelvane_cli to a random output kind, for the given
time. A finding is a run that ended by a signal or with a sanitizer report; findings
are grouped by their first frame in Brelvane's own code (or the report's location) and
listed by count. Each group keeps its first, smallest reproducer.

  fuzz/fuzz.py --seconds 600 [--cli build-asan/src/cli/brelvane_cli] [--jobs 3]
               [--out fuzz-findings] [--seed N]

Runs that exceed the per-run time limit are counted as hangs and kept apart. Every
crash found is meant to become a regression case under tests/cases.
"""
import argparse
import concurrent.futures
import glob
import os
import random
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KINDS = ["stl", "off", "amf", "dxf", "svg", "csg", "ast", "term", "echo"]
SPECIAL_NUMBERS = ["1e308", "1e309", "-1e308", "1e300", "2147483647", "-2147483648", "4294967296",
                   "9e18", "0/0", "-0", "-1", "-1e-308", "1e-320", "(1/0)", "(-1/0)", "5e13", "0"]
NUMBER = re.compile(rb"(?<![A-Za-z_$])\d+(\.\d*)?([eE][-+]?\d+)?")
FRAME = re.compile(r"#\d+ 0x[0-9a-f]+ in (.+?) (/\S+|\(\S+\))")
UB_LOCATION = re.compile(r"^(\S+?:\d+):\d+: runtime error: (.*)$", re.M)
IGNORED_FRAMES = ("__asan", "__ubsan", "__sanitizer", "__interceptor", "__GI_", "raise", "abort",
                  "__libc", "__cxa", "std::terminate", "__gnu_cxx::__verbose", "__pthread_kill")


def mutate(rng, text, corpus):
    data = bytearray(text)
    for _ in range(rng.choice([1, 1, 2, 3])):
        op = rng.randrange(8)
        if op == 0 and data:  # byte flips
            for _ in range(rng.randint(1, 4)):
                i = rng.randrange(len(data))
                data[i] ^= 1 << rng.randrange(8)
        elif op == 1 and data:  # truncation
            del data[rng.randrange(len(data)):]
        elif op in (2, 3):  # numbers swapped for hostile values
            matches = list(NUMBER.finditer(bytes(data)))
            if matches:
                m = rng.choice(matches)
                data[m.start():m.end()] = rng.choice(SPECIAL_NUMBERS).encode()
        elif op == 4:  # deep nesting
            depth = rng.choice([50, 500, 3000, 20000])
            wrapper = rng.choice([(b"union(){", b"}"), (b"translate([1,0,0])", b""), (b"[", b"]"), (b"(", b")"),
                                  (b"linear_extrude(1)", b""), (b"let(a=1)", b"")])
            if wrapper[0] in (b"[", b"("):
                data += b"\nx = " + wrapper[0] * depth + b"1" + wrapper[1] * depth + b";\n"
            else:
                data = bytearray(wrapper[0] * depth) + data + bytearray(wrapper[1] * depth)
        elif op == 5:  # invalid UTF-8
            i = rng.randrange(len(data) + 1)
            data[i:i] = rng.choice([b"\xff", b"\xc3", b"\xe2\x82", b"\xed\xa0\x80", b"\xf8\x88\x80\x80\x80", b"\x00"])
        elif op == 6 and corpus:  # splice in lines of another script
            other = rng.choice(corpus).splitlines(keepends=True)
            if other:
                lines = bytes(data).splitlines(keepends=True)
                at = rng.randrange(len(lines) + 1)
                lines[at:at] = other[rng.randrange(len(other)):][: rng.randint(1, 5)]
                data = bytearray(b"".join(lines))
        elif op == 7 and data:  # repeat a slice
            i = rng.randrange(len(data))
            j = min(len(data), i + rng.randint(1, 40))
            data[j:j] = data[i:j] * rng.randint(2, 50)
    return bytes(data)


def signature(returncode, stderr):
    """The group a finding belongs to, or None when the run is not a finding."""
    sanitized = "ERROR: AddressSanitizer" in stderr or "runtime error:" in stderr or "ERROR: LeakSanitizer" in stderr
    if returncode >= 0 and not sanitized:
        return None
    # The sanitizer's operator new ends the process where the normal build throws
    # std::bad_alloc (and reports it): a script asking for too much memory is no finding.
    if re.search(r"AddressSanitizer: (out-of-memory|allocation-size-too-big|requested allocation size)", stderr) or \
            "allocator is out of memory" in stderr:
        return None
    ub = UB_LOCATION.search(stderr)
    if ub:
        return f"UB {ub.group(1)}: {ub.group(2)[:80]}"
    kind = re.search(r"ERROR: AddressSanitizer: ([\w-]+)", stderr)
    label = kind.group(1) if kind else f"signal {-returncode}"
    for function, where in FRAME.findall(stderr):
        if function.startswith(IGNORED_FRAMES) or "libsanitizer" in where:
            continue
        return f"{label} in {function[:120]}"
    return label


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=os.path.join(ROOT, "build-asan", "src", "cli", "brelvane_cli"))
    parser.add_argument("--seconds", type=float, default=300)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=20, help="seconds per run")
    parser.add_argument("--out", default=os.path.join(ROOT, "fuzz-findings"))
    parser.add_argument("--seed", type=int, default=int(time.time()))
    options = parser.parse_args()
    options.cli = os.path.abspath(options.cli)

    corpus_files = sorted(f for f in glob.glob(os.path.join(ROOT, "tests", "cases", "*", "*", "*.brvl"))
                          if os.path.isfile(f))
    corpus = [open(f, "rb").read() for f in corpus_files]
    os.makedirs(options.out, exist_ok=True)
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ("detect_leaks=0:allocator_may_return_null=1:soft_rss_limit_mb=3000:"
                           "max_allocation_size_mb=3000:halt_on_error=1:abort_on_error=0")
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
    env.pop("BRELVANEPATH", None)

    # A sanitized process cannot have its address space capped (its shadow memory alone is
    # terabytes of reservation); the sanitizer's own limits above hold it instead.
    linked = subprocess.run(["ldd", options.cli], stdout=subprocess.PIPE, text=True).stdout
    limit = None if "libasan" in linked else 3000 * 1024 * 1024
    preexec = (lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))) if limit else None

    lock = threading.Lock()
    groups = {}
    stats = {"runs": 0, "hangs": 0}
    deadline = time.time() + options.seconds

    def worker(index):
        rng = random.Random(options.seed * 1000 + index)
        while time.time() < deadline:
            source = rng.randrange(len(corpus))
            script = mutate(rng, corpus[source], corpus)
            kind = rng.choice(KINDS)
            folder = tempfile.mkdtemp(prefix="brelvane-fuzz-")
            try:
                # The case's other files (libraries, fonts, data) come along.
                case = os.path.dirname(corpus_files[source])
                for f in os.listdir(case):
                    if os.path.isfile(os.path.join(case, f)):
                        shutil.copy(os.path.join(case, f), folder)
                with open(os.path.join(folder, "fuzz.brvl"), "wb") as fh:
                    fh.write(script)
                try:
                    run = subprocess.run([options.cli, "fuzz.brvl", "-o", "out." + kind], cwd=folder, env=env, preexec_fn=preexec,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=options.timeout)
                except subprocess.TimeoutExpired:
                    with lock:
                        stats["hangs"] += 1
                        hang = os.path.join(options.out, "hangs")
                        os.makedirs(hang, exist_ok=True)
                        with open(os.path.join(hang, f"{stats['hangs']:04d}.{kind}.brvl"), "wb") as fh:
                            fh.write(script)
                    continue
                stderr = run.stderr.decode("utf-8", "replace")
                key = signature(run.returncode, stderr)
                with lock:
                    stats["runs"] += 1
                    if key is None:
                        continue
                    group = groups.setdefault(key, {"count": 0, "size": None, "name": f"{len(groups) + 1:03d}"})
                    group["count"] += 1
                    if group["size"] is None or len(script) < group["size"]:
                        group["size"] = len(script)
                        target = os.path.join(options.out, group["name"])
                        os.makedirs(target, exist_ok=True)
                        with open(os.path.join(target, "input.brvl"), "wb") as fh:
                            fh.write(script)
                        with open(os.path.join(target, "report.txt"), "w") as fh:
                            fh.write(f"{key}\nkind: {kind}\nfrom: {corpus_files[source]}\nexit: {run.returncode}\n\n")
                            fh.write(stderr[-20000:])
            finally:
                shutil.rmtree(folder, ignore_errors=True)

    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        list(pool.map(worker, range(options.jobs)))

    summary = [f"{options.seconds:.0f} s, {stats['runs']} runs, {stats['hangs']} hangs, seed {options.seed}"]
    for key, group in sorted(groups.items(), key=lambda item: -item[1]["count"]):
        summary.append(f"{group['count']:6d}  {group['name']}  {key}")
    text = "\n".join(summary) + "\n"
    with open(os.path.join(options.out, "summary.txt"), "w") as fh:
        fh.write(text)
    sys.stdout.write(text)
    return 1 if groups else 0


if __name__ == "__main__":
    sys.exit(main())
