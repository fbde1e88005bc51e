#!/usr/bin/env python3
"""Checks that the mesh writers give the same bytes for the same model.

Usage:
  same_bytes.py --cli CLI [--runs N]
      runs CLI N times (default 3) on each of one processor, two processors and all of
      them, each run a separate process, on every model of the table below to .stl,
      .off and .amf (and the formats a model adds), and fails when two runs of one model
      and format wrote different bytes, printed other messages or ended with another
      exit code. Separate processes get different memory layouts (address-space
      randomisation, and an environment of another size each run), so an order that
      follows addresses shows here; the processor sets give the Booleans one worker,
      two, or as many as there are, and with two or more they finish in another order
      every run.
  same_bytes.py --cli CLI --build-dir DIR --other-build OTHER
      runs the program at the same place under OTHER (the sanitizer build, or the
      normal one from the sanitizer build) once per model and format and fails when
      the two builds wrote the same geometry in different bytes. Exits 77 (skipped)
      when OTHER holds no program; outputs whose geometry differs are reported and
      not compared.
"""
import argparse
import concurrent.futures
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
    # A grid of overlapping spheres: a union tree whose pairs run side by side.
    "sphere-grid":
        "for (i = [0 : 2], j = [0 : 2]) translate([10 * i, 10 * j, 0]) sphere(6, $fn = 16);\n",
    # Subtracted operands overlapping on the plane x = 0.
    "difference-overlapping-on-a-plane":
        "difference() { cube([20, 20, 10], center = true);\n"
        "  translate([-3, 0, 0]) cube([6, 8, 20], center = true);\n"
        "  translate([3, 2, 0]) rotate([0, 0, 30]) cube([6, 8, 20], center = true);\n"
        "  sphere(4, $fn = 12); }\n",
    # Boxes whose top face crosses itself: every conversion fails on a worker and is
    # reported by the Nef conversion, in child order.
    "crossed-tops":
        "module p() polyhedron(points = [[0,0,0],[10,0,0],[10,10,0],[0,10,0],[0,0,10],[10,0,10],[10,10,10],[0,10,10]],\n"
        "  faces = [[0,1,2,3],[4,5,7,6],[0,4,5,1],[1,5,6,2],[2,6,7,3],[3,7,4,0]]);\n"
        "union() { for (i = [0 : 11]) translate([i * 3, 0, 0]) p(); }\n",
    # Children whose conversions print, in a union, their messages in an ".echo" file.
    "conversion-messages":
        "module bent(x) translate([x, 0, 0]) polyhedron(\n"
        "  points = [[0,0,0],[10,0,0],[10,10,0],[0,10,0],[0,0,10],[10,0,10],[10,10,12],[0,10,10]],\n"
        "  faces = [[0,3,2,1],[4,5,6,7],[0,1,5,4],[1,2,6,5],[2,3,7,6],[3,0,4,7]]);\n"
        "module crossed(x) translate([x, 0, 0]) polyhedron(\n"
        "  points = [[0,0,0],[10,0,0],[10,10,0],[0,10,0],[0,0,10],[10,0,10],[10,10,10],[0,10,10]],\n"
        "  faces = [[0,1,2,3],[4,5,7,6],[0,4,5,1],[1,5,6,2],[2,6,7,3],[3,7,4,0]]);\n"
        "union() { for (i = [0 : 3]) { bent(30 * i); crossed(30 * i + 5); }\n"
        "  polyhedron(points = [[0,0,0]], faces = [[0]]); bent(200); }\n",
    # A hull with a face of coplanar corners, which CGAL's hull splits as addresses take it.
    "hull-of-coplanar-corners":
        "hull() { cube(2); linear_extrude(height = 1) projection(cut = true) rotate_extrude()\n"
        "  translate([3.33, 0]) circle(0.82, $fn = 8); }\n",
    # A Minkowski sum of a decomposed solid: convex parts in the decomposition's order.
    "minkowski-of-convex-parts":
        "minkowski() { polyhedron(points = [[0,0,0],[1,0,0],[1,1,0],[0,1,0],[0.5,0.5,1.5]],\n"
        "  faces = [[4,1,0],[4,2,1],[4,3,2],[4,0,3],[3,0,1],[3,1,2]]); cube(0.3); }\n",
}

FORMATS = ["stl", "off", "amf"]
# Formats beyond the meshes, with the arguments they need.
EXTRA_FORMATS = {"conversion-messages": [("echo", ["--render"])]}
# One processor, two, and all: one worker, two, or one per processor.
PROCESSOR_SETS = ["0", "0-1", None]


def run(cli, model, fmt, folder, tag, number=0, processors=None, extra=(), outcome=None):
    """The bytes written; with outcome (a list), the exit code and messages are appended
    to it, and any exit code is accepted."""
    script = os.path.join(folder, model + ".brvl")
    if not os.path.exists(script):
        with open(script, "w") as f:
            f.write(MODELS[model])
    out = os.path.join(folder, f"{model}.{tag}.{fmt}")
    command = [cli, script, "-o", out] + list(extra)
    if processors and shutil.which("taskset"):
        command = ["taskset", "-c", processors] + command
    env = dict(os.environ, BRELVANE_LAYOUT_PADDING="x" * (1000 * number))
    proc = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    if outcome is not None:
        outcome.append((proc.returncode, proc.stderr))
    elif proc.returncode != 0 or not os.path.exists(out):
        raise RuntimeError(f"{model}.{fmt}: {cli} exited {proc.returncode}\n{proc.stderr.decode(errors='replace')}")
    if proc.returncode < 0:
        raise RuntimeError(f"{model}.{fmt}: {cli} ended by signal {-proc.returncode}")
    if not os.path.exists(out):
        return b""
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
    jobs = []
    for model in MODELS:
        for fmt, extra in [(f, []) for f in FORMATS] + EXTRA_FORMATS.get(model, []):
            jobs.append((model, fmt, extra))
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        def check(job):
            model, fmt, extra = job
            results = []
            for s, processors in enumerate(PROCESSOR_SETS):
                for r in range(runs):
                    outcome = []
                    try:
                        data = run(cli, model, fmt, folder, f"set{s}run{r}", r, processors, extra, outcome)
                    except RuntimeError as e:
                        return f"{e} (run {r + 1} on processors {processors or 'all'})"
                    results.append((processors or "all", r + 1, data, outcome[0]))
            where, first, data0, (code0, messages0) = results[0]
            for processors, r, data, (code, messages) in results[1:]:
                what = f"{model}.{fmt}: run {r} on processors {processors}"
                if code != code0:
                    return f"{what} exited {code}, the first run {code0}"
                if messages != messages0:
                    return f"{what} printed other messages: " + first_difference(messages0, messages)
                if data != data0:
                    return f"{what} differs from the first at " + first_difference(data0, data)
            return None

        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            for failure in pool.map(check, jobs):
                if failure:
                    failures.append(failure)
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
