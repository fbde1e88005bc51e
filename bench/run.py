#!/usr/bin/env python3
"""Times brelvane_cli on every benchmark model in bench/models (best of three runs).

Usage: bench/run.py [path/to/brelvane_cli]. Models whose first line starts with
"// A 2D" are written as DXF, the others as STL.
"""
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
cli = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "src", "cli", "brelvane_cli")
with tempfile.TemporaryDirectory() as out:
    for model in sorted(os.listdir(os.path.join(here, "models"))):
        path = os.path.join(here, "models", model)
        with open(path, encoding="utf-8") as fh:
            suffix = "dxf" if fh.readline().startswith("// A 2D") else "stl"
        best = None
        for _ in range(3):
            start = time.perf_counter()
            run = subprocess.run([cli, path, "-o", os.path.join(out, model + "." + suffix)],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            elapsed = time.perf_counter() - start
            best = elapsed if best is None else min(best, elapsed)
        status = "" if run.returncode == 0 else f"  (exit {run.returncode})"
        print(f"{model[:-5]:<20} {best:8.3f} s{status}")
