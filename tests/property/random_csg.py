#!/usr/bin/env python3
"""Seeded random CSG: a property test of the exact 3D Booleans as written to STL.

For each seed, two random models A and B are made: small trees of cubes, spheres and
cylinders joined by union, difference and intersection, each node under a random
translation, rotation and scale. brelvane_cli writes A, B, A∪B, A∩B and A−B to STL;
every file must be closed (every edge used as often one way as the other), and
|A∪B| = |A| + |B| − |A∩B| and |A−B| = |A| − |A∩B| must hold within a small tolerance
(the files hold six significant digits).

  random_csg.py --cli PATH --seeds 1 2 3        the given seeds (CI)
  random_csg.py --cli PATH --count 500 [--first 1000] [--jobs 8] [--keep DIR] [--verbose]
  random_csg.py ... --upright                   cubes and cylinders of one height on one
                                                plane, turned about z only (extruded parts)

A failing seed prints its scripts, so that it can be replayed and turned into a case.
"""
import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases"))
import check_mesh  # noqa: E402


def number(value):
    return repr(round(value, 3))


def primitive(rng, height=None):
    """A random primitive; with a height, an upright prism of that height on z = 0."""
    kinds = ["cube", "cylinder"] if height else ["cube", "sphere", "cylinder"]
    kind = rng.choice(kinds)
    fn = rng.choice([6, 8, 12, 16])
    if kind == "cube":
        size = [number(rng.uniform(0.5, 4)) for _ in range(2)] + [number(height or rng.uniform(0.5, 4))]
        centre = "false" if height else rng.choice(["true", "false"])
        return f"cube([{', '.join(size)}], center = {centre});"
    if kind == "sphere":
        return f"sphere(r = {number(rng.uniform(0.5, 3))}, $fn = {fn});"
    r1, r2 = rng.uniform(0.3, 2.5), None if height else rng.choice([None, rng.uniform(0.0, 2.5)])
    radii = f"r = {number(r1)}" if r2 is None else f"r1 = {number(r1)}, r2 = {number(r2)}"
    if height:
        return f"cylinder(h = {number(height)}, {radii}, $fn = {fn});"
    return f"cylinder(h = {number(rng.uniform(0.5, 4))}, {radii}, center = {rng.choice(['true', 'false'])}, $fn = {fn});"


def transformed(rng, body, upright):
    """Under a random transform; upright ones move, turn and scale in the plane only."""
    t = [number(rng.uniform(-1.5, 1.5)) for _ in range(3)]
    r = [str(rng.randrange(0, 360, 15)) for _ in range(3)]
    s = [number(rng.choice([0.5, 0.75, 1, 1.25, 1.5])) for _ in range(3)]
    if upright:
        t[2], r[0], r[1], s[2] = "0", "0", "0", "1"
    return f"translate([{', '.join(t)}]) rotate([{', '.join(r)}]) scale([{', '.join(s)}]) {body}"


def tree(rng, depth, height):
    if depth == 0 or rng.random() < 0.35:
        return transformed(rng, primitive(rng, height), height)
    # Upright models are mostly unions of prisms standing on one plane, as extruded parts are.
    op = rng.choice(["union", "union", "difference", "intersection"] if height else ["union", "difference", "intersection"])
    children = " ".join(tree(rng, depth - 1, height) for _ in range(rng.choice([2, 2, 3])))
    return transformed(rng, f"{op}() {{ {children} }}", height)


def models(seed, upright):
    rng = random.Random(seed)
    height = rng.uniform(0.5, 4) if upright else None
    a, b = tree(rng, 2, height), tree(rng, 2, height)
    modules = f"module a() {{ {a} }}\nmodule b() {{ {b} }}\n"
    return {
        "a": modules + "a();\n",
        "b": modules + "b();\n",
        "union": modules + "union() { a(); b(); }\n",
        "intersection": modules + "intersection() { a(); b(); }\n",
        "difference": modules + "difference() { a(); b(); }\n",
    }


def run_seed(cli, seed, keep, verbose, upright):
    folder = tempfile.mkdtemp(prefix=f"random-csg-{seed}-", dir=keep)
    scripts = models(seed, upright)
    problems = []
    volumes = {}
    for name, text in scripts.items():
        script = os.path.join(folder, name + ".brvl")
        with open(script, "w") as fh:
            fh.write(text)
        out = os.path.join(folder, name + ".stl")
        run = subprocess.run([cli, script, "-o", out], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
        stderr = run.stderr.decode("utf-8", "replace")
        if run.returncode < 0:
            problems.append(f"{name}: ended by signal {-run.returncode}\n{stderr}")
            continue
        if run.returncode != 0 or not os.path.exists(out):
            # An empty result (an intersection that misses) is a volume of zero.
            if "No top-level object found." in stderr and run.returncode == 1:
                volumes[name] = 0.0
                continue
            problems.append(f"{name}: exit {run.returncode}\n{stderr}")
            continue
        with open(out, encoding="utf-8") as fh:
            facets = check_mesh.read_stl(fh.read())
        counts = check_mesh.edge_counts(facets)
        open_edges = sum(1 for (p, q), n in counts.items() if counts.get((q, p), 0) != n)
        if open_edges:
            problems.append(f"{name}: not closed, {open_edges} edges unpaired\n{stderr}")
        volumes[name] = check_mesh.volume(facets)
    if not problems:
        a, b, u, i, d = (volumes[k] for k in ("a", "b", "union", "intersection", "difference"))
        tolerance = 1e-3 + 1e-4 * (abs(a) + abs(b))
        if abs(u - (a + b - i)) > tolerance:
            problems.append(f"|A∪B| = {u!r}, but |A| + |B| − |A∩B| = {a + b - i!r}")
        if abs(d - (a - i)) > tolerance:
            problems.append(f"|A−B| = {d!r}, but |A| − |A∩B| = {a - i!r}")
    if verbose and not problems:
        print(f"seed {seed}: " + ", ".join(f"{k} {v:.4g}" for k, v in volumes.items()), flush=True)
    if problems:
        return seed, problems, scripts["union"], folder
    if keep is None:
        for f in os.listdir(folder):
            os.remove(os.path.join(folder, f))
        os.rmdir(folder)
    return seed, [], None, folder


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--seeds", type=int, nargs="*")
    parser.add_argument("--count", type=int, default=0)
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--keep", help="folder for the scripts and meshes of every seed")
    parser.add_argument("--verbose", action="store_true", help="print the volumes of every seed that holds")
    parser.add_argument("--upright", action="store_true",
                        help="models of cubes and cylinders of one height standing on z = 0, turned about z only")
    options = parser.parse_args()
    seeds = options.seeds or list(range(options.first, options.first + options.count))
    if not seeds:
        parser.error("no seed given")
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for seed, problems, script, folder in pool.map(lambda s: run_seed(options.cli, s, options.keep, options.verbose, options.upright), seeds):
            if problems:
                failed += 1
                print(f"--- seed {seed} failed (files in {folder}):")
                for p in problems:
                    print("  " + p.rstrip().replace("\n", "\n  "))
                print("  script of A∪B:\n  " + script.rstrip().replace("\n", "\n  "))
    print(f"{len(seeds) - failed} of {len(seeds)} seeds hold")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
