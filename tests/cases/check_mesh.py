#!/usr/bin/env python3
"""Checks the properties of an STL or OFF mesh that a case wrote, as a user gets it.

Usage: check_mesh.py CHECK_FILE FOLDER. The check file holds one property per line
('#' starts a comment); numbers may be followed by a tolerance (default 1e-6):

  file NAME                   the mesh to read (default: out.stl or out.off, whichever exists)
  facets N                    number of facets (triangles or polygons as written)
  vertices N                  number of distinct corners the facets use
  polygons K:N ...            N facets of K corners for each K given, and no other sizes
  closed                      every edge is used as often in one direction as in the
                              other, so the surface is closed and consistently oriented
  manifold                    every edge is used exactly twice, once each way
  volume V [TOL]              enclosed volume, summed from signed tetrahedra over the
                              facets (positive when the facets face outward)
  volume-between A B          A < volume < B
  bbox X0 Y0 Z0 X1 Y1 Z1 [TOL]
"""
import collections
import os
import sys


class Failure(Exception):
    pass


def read_stl(text):
    facets = []
    current = None
    for line in text.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "facet":
            current = []
        elif words[0] == "vertex":
            current.append(tuple(float(w) for w in words[1:4]))
        elif words[0] == "endfacet":
            facets.append(current)
            current = None
    if not text.startswith("solid ") or not text.rstrip().splitlines()[-1].startswith("endsolid"):
        raise Failure("not a text STL file")
    return facets


def read_off(text):
    words = [w for line in text.splitlines() for w in line.split("#")[0].split()]
    if not words or words[0] != "OFF":
        raise Failure("not an OFF file")
    nv, nf = int(words[1]), int(words[2])
    pos = 4
    points = []
    for _ in range(nv):
        points.append(tuple(float(w) for w in words[pos:pos + 3]))
        pos += 3
    facets = []
    for _ in range(nf):
        n = int(words[pos])
        facets.append([points[int(i)] for i in words[pos + 1:pos + 1 + n]])
        pos += 1 + n
    return facets


def volume(facets):
    total = 0.0
    for f in facets:
        a = f[0]
        for b, c in zip(f[1:], f[2:]):
            total += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0])
                      + a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.0
    return total


def edge_counts(facets):
    counts = collections.Counter()
    for f in facets:
        for i in range(len(f)):
            counts[(f[i], f[(i + 1) % len(f)])] += 1
    return counts


def number(words, index, default_tol=1e-6):
    return float(words[index])


def check(check_file, folder):
    lines = [l.split("#")[0].split() for l in open(check_file, encoding="utf-8")]
    lines = [l for l in lines if l]
    name = next((l[1] for l in lines if l[0] == "file"), None)
    if name is None:
        name = "out.stl" if os.path.exists(os.path.join(folder, "out.stl")) else "out.off"
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        raise Failure(f"{name} was not written")
    text = open(path, encoding="utf-8").read()
    facets = read_off(text) if name.lower().endswith(".off") else read_stl(text)
    points = [p for f in facets for p in f]
    for words in lines:
        key = words[0]
        if key == "file":
            continue
        if key == "facets":
            if len(facets) != int(words[1]):
                raise Failure(f"facets: {len(facets)}, expected {words[1]}")
        elif key == "vertices":
            if len(set(points)) != int(words[1]):
                raise Failure(f"vertices: {len(set(points))}, expected {words[1]}")
        elif key == "polygons":
            want = {int(k): int(n) for k, n in (w.split(":") for w in words[1:])}
            got = dict(collections.Counter(len(f) for f in facets))
            if got != want:
                raise Failure(f"polygons (corners: count) {sorted(got.items())}, expected {sorted(want.items())}")
        elif key in ("closed", "manifold"):
            counts = edge_counts(facets)
            for (a, b), n in counts.items():
                back = counts.get((b, a), 0)
                if n != back or (key == "manifold" and n != 1):
                    raise Failure(f"edge {a} -> {b} used {n} times, back {back} times")
        elif key == "volume":
            v, tol = float(words[1]), float(words[2]) if len(words) > 2 else 1e-6
            if abs(volume(facets) - v) > tol:
                raise Failure(f"volume {volume(facets)!r}, expected {v} +- {tol}")
        elif key == "volume-between":
            v = volume(facets)
            if not float(words[1]) < v < float(words[2]):
                raise Failure(f"volume {v!r} not between {words[1]} and {words[2]}")
        elif key == "bbox":
            want = [float(w) for w in words[1:7]]
            tol = float(words[7]) if len(words) > 7 else 1e-6
            if not points:
                raise Failure("bbox: the mesh has no points")
            got = [min(p[i] for p in points) for i in range(3)] + [max(p[i] for p in points) for i in range(3)]
            if any(abs(g - w) > tol for g, w in zip(got, want)):
                raise Failure(f"bbox {got}, expected {want}")
        else:
            raise Failure(f"unknown property {key}")


def main():
    try:
        check(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print(f"--- mesh check: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
