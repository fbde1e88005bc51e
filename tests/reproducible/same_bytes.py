#!/usr/bin/env python3
"""Checks that the mesh writers give the same bytes for the same model.

Usage:
  same_bytes.py --cli CLI [--runs N]
      runs CLI N times (default 3), each a separate process, on every model of the
      table below to .stl, .off and .amf, and fails when two runs of one model and
      format wrote different bytes. Separate processes get different memory layouts
      (address-space randomisation, and an environment of another size each run), so
      an order that follows addresses shows here. The second run is held to one core
      (where taskset exists), so that threads finish in another order than with all.
  same_bytes.py --cli CLI --build-dir DIR --other-build OTHER
      runs the program at the same place under OTHER (the sanitizer build, or the
      normal one from the sanitizer build) once per model and format and fails when
      the two builds wrote the same geometry in different bytes. Exits 77 (skipped)
      when OTHER holds no program; outputs whose geometry differs are reported and
      not compared.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

MODELS = {
    # Overlapping spheres: many Boolean steps, facets cut along curves.
    "overlapping-spheres":
        "for (i = [0 : 1], j = [0 : 1]) translate([8 * i, 8 * j, 0]) sphere(6, $fn = 12);\n",
    # A closed cavity: a second shell facing inwards.
    "cavity":
        "difference() { cube(20, center = true); sphere(5, $fn = 10); }\n",
    # A facet with a hole (the top of the base around the post), which the writers must
    # split into triangles.
    "facet-with-hole":
        "union() { cube([10, 10, 4]); translate([3, 3, 2]) cube([4, 4, 6]); }\n",
    # A through hole: a ring-shaped object of genus one.
    "through-hole":
        "difference() { cube([12, 12, 3]); translate([6, 6, -1]) cylinder(r = 3, h = 5, $fn = 16); }\n",
    # One primitive, written without any Boolean operation.
    "single-primitive":
        "rotate([10, 20, 30]) sphere(5, $fn = 14);\n",
    "extrusion":
        "linear_extrude(height = 6, twist = 60, slices = 3) square(4, center = true);\n",
}

FORMATS = ["stl", "off", "amf"]


def run(cli, model, fmt, folder, tag, number=0):
    script = os.path.join(folder, model + ".brvl")
    if not os.path.exists(script):
        with open(script, "w") as f:
            f.write(MODELS[model])
    out = os.path.join(folder, f"{model}.{tag}.{fmt}")
    command = [cli, script, "-o", out]
    if number == 1 and shutil.which("taskset"):
        command = ["taskset", "-c", "0"] + command
    env = dict(os.environ, BRELVANE_LAYOUT_PADDING="x" * (1000 * number))
    proc = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    if proc.returncode != 0 or not os.path.exists(out):
        raise RuntimeError(f"{model}.{fmt}: {cli} exited {proc.returncode}\n{proc.stderr.decode(errors='replace')}")
    with open(out, "rb") as f:
        return f.read()


def first_difference(a, b):
    la, lb = a.decode(errors="replace").splitlines(), b.decode(errors="replace").splitlines()
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return f"line {i + 1}: {x!r} / {y!r}"
    return f"lengths {len(la)} / {len(lb)} lines"


def canonical_cycle(corners):
    start = corners.index(min(corners))
    return tuple(corners[start:] + corners[:start])


def geometry(fmt, data):
    """The facets as sorted tuples of corner texts, each turned to its smallest corner:
    what is written, whatever the order."""
    text = data.decode()
    facets = []
    if fmt == "stl":
        for block in re.findall(r"facet normal ([^\n]*)\n(.*?)endfacet", text, re.S):
            corners = re.findall(r"vertex ([^\n]*)", block[1])
            facets.append((block[0], canonical_cycle(corners)))
    elif fmt == "off":
        lines = [line for line in text.splitlines()[1:] if line.strip()]
        nv, nf = (int(w) for w in lines[0].split()[:2])
        vertices = lines[1:1 + nv]
        for line in lines[1 + nv:1 + nv + nf]:
            indices = [int(w) for w in line.split()[1:]]
            facets.append(canonical_cycle([vertices[i] for i in indices]))
    else:
        vertices = re.findall(r"<x>(.*?)</x>\s*<y>(.*?)</y>\s*<z>(.*?)</z>", text)
        for t in re.findall(r"<v1>(\d+)</v1>\s*<v2>(\d+)</v2>\s*<v3>(\d+)</v3>", text):
            facets.append(canonical_cycle([vertices[int(i)] for i in t]))
    return sorted(facets)


def same_every_run(cli, runs):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for model in MODELS:
            for fmt in FORMATS:
                outputs = [run(cli, model, fmt, folder, f"run{r}", r) for r in range(runs)]
                for r in range(1, runs):
                    if outputs[r] != outputs[0]:
                        failures.append(f"{model}.{fmt}: run {r + 1} differs from run 1 at "
                                        + first_difference(outputs[0], outputs[r]))
                        break
    return failures


def same_across_builds(cli, other):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for model in MODELS:
            for fmt in FORMATS:
                mine, theirs = run(cli, model, fmt, folder, "this"), run(other, model, fmt, folder, "other")
                if mine == theirs:
                    continue
                if geometry(fmt, mine) != geometry(fmt, theirs):
                    print(f"note: {model}.{fmt}: the two builds wrote different geometry; not compared")
                    continue
                failures.append(f"{model}.{fmt}: same geometry, different bytes at " + first_difference(mine, theirs))
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--build-dir")
    parser.add_argument("--other-build")
    options = parser.parse_args()

    if options.other_build:
        other = os.path.join(options.other_build, os.path.relpath(options.cli, options.build_dir))
        if not os.access(other, os.X_OK):
            print(f"skipped: no program at {other}")
            return 77
        failures = same_across_builds(options.cli, other)
    else:
        failures = same_every_run(options.cli, options.runs)
    for failure in failures:
        print(failure)
    print("same bytes" if not failures else f"{len(failures)} outputs differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
