#!/usr/bin/env python3
"""Checks the properties of a DXF or SVG drawing that a case wrote, for results whose
exact vertices come out of the clipping code and cannot be written down by hand.

Usage: check_drawing.py CHECK_FILE FOLDER. The check file holds one property per line
('#' starts a comment); every number may be followed by a tolerance (default 1e-6):

  file NAME                 the drawing to read (default: out.dxf or out.svg, whichever exists)
  outlines N                number of outlines
  vertices N                number of vertices of all outlines
  outline-vertices N...     vertex count of each outline, in order
  area A [TOL]              sum of the signed (shoelace) areas: outer outlines count
                            positive and holes negative, as the clipping code orients them
  outline-areas A... [~TOL] signed area of each outline, sorted from largest to smallest
  bbox X0 Y0 X1 Y1 [TOL]    bounding box of all vertices
  svg-size W H              the width and height of the SVG header
  svg-viewbox X Y W H       the viewBox of the SVG header

The frame of the file (DXF sections, SVG header, title and path element) is checked
character for character as well.
"""
import math
import os
import re
import sys

DXF_HEAD = "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
DXF_TAIL = "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  0\nENDSEC\n  0\nEOF\n"
SVG_HEAD = re.compile(
    r'<\?xml version="1\.0" standalone="no"\?>\n'
    r'<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1\.1//EN" "http://www\.w3\.org/Graphics/SVG/1\.1/DTD/svg11\.dtd">\n'
    r'<svg width="(-?\d+)" height="(-?\d+)" viewBox="(-?\d+) (-?\d+) (-?\d+) (-?\d+)" '
    r'xmlns="http://www\.w3\.org/2000/svg" version="1\.1">\n'
    r'<title>Brelvane Model</title>\n'
    r'<path d="\n')
SVG_TAIL = '" stroke="black" fill="lightgray" stroke-width="0.5"/></svg>\n'


class Failure(Exception):
    pass


def read_dxf_entities(text):
    """LINE entities as (x0, y0, x1, y1), after checking the frame and the group codes."""
    if not text.startswith(DXF_HEAD) or not text.endswith(DXF_TAIL):
        raise Failure("the DXF frame is not the expected one")
    body = text[len(DXF_HEAD):len(text) - len(DXF_TAIL)]
    lines = body.split("\n")[:-1] if body else []
    if len(lines) % 12:
        raise Failure("the ENTITIES section does not consist of whole LINE entities")
    entities = []
    for i in range(0, len(lines), 12):
        e = lines[i:i + 12]
        if e[0:4] != ["  0", "LINE", "  8", "0"] or [e[4], e[6], e[8], e[10]] != [" 10", " 11", " 20", " 21"]:
            raise Failure(f"entity {i // 12} is not a LINE on layer 0 with the codes 10, 11, 20, 21")
        entities.append((float(e[5]), float(e[9]), float(e[7]), float(e[11])))
    return entities


def dxf_outlines(text):
    """Each outline's lines run vertex to vertex and the last one returns to the first."""
    outlines = []
    current = []
    for x0, y0, x1, y1 in read_dxf_entities(text):
        if current and current[-1][1] != (x0, y0):
            raise Failure(f"a line starts at {(x0, y0)}, not where the previous one ended")
        current.append(((x0, y0), (x1, y1)))
        if (x1, y1) == current[0][0]:
            outlines.append([start for start, _end in current])
            current = []
    if current:
        raise Failure("the last outline is not closed")
    return outlines


def svg_outlines(text):
    m = SVG_HEAD.match(text)
    if not m or not text.endswith(SVG_TAIL):
        raise Failure("the SVG frame is not the expected one")
    header = [int(g) for g in m.groups()]
    path = text[m.end():len(text) - len(SVG_TAIL)]
    outlines = []
    for piece in path.split(" z\n")[:-1]:
        tokens = piece.replace("\n", " ").split()
        if not tokens or tokens[0] != "M" or len(tokens) % 2:
            raise Failure(f"malformed path piece {piece!r}")
        points = []
        for k in range(0, len(tokens), 2):
            if tokens[k] != ("M" if k == 0 else "L"):
                raise Failure(f"malformed path piece {piece!r}")
            x, y = tokens[k + 1].split(",")
            points.append((float(x), -float(y)))
        # A line break follows every sixth "L" vertex, counted from index 1.
        rows = piece.split("\n")
        for index, row in enumerate(rows):
            full = 5 if index == 0 else 6
            last = index == len(rows) - 1
            if (row.count(" L ") >= full) if last else (row.count(" L ") != full):
                raise Failure(f"the path breaks at the wrong place in {piece!r}")
        outlines.append(points)
    if path.split(" z\n")[-1] != "":
        raise Failure("the path does not end with a closed outline")
    return outlines, header


def signed_area(points):
    n = len(points)
    return sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n)) / 2


def numbers(words, count):
    values = [float(w) for w in words[:count]]
    tolerance = float(words[count]) if len(words) > count else 1e-6
    if len(values) != count or len(words) > count + 1:
        raise Failure(f"expected {count} numbers and an optional tolerance, got {words}")
    return values, tolerance


def close(actual, expected, tolerance):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected)) and len(actual) == len(expected)


def main():
    check_file, folder = sys.argv[1], sys.argv[2]
    with open(check_file, encoding="utf-8") as fh:
        checks = [line.split("#")[0].split() for line in fh]
    checks = [c for c in checks if c]
    name = next((c[1] for c in checks if c[0] == "file"), None)
    if name is None:
        name = next((n for n in ("out.dxf", "out.svg") if os.path.exists(os.path.join(folder, n))), "out.dxf")
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        print(f"--- {name}: the run did not write it")
        return 1
    with open(path, encoding="utf-8", newline="") as fh:
        text = fh.read()
    try:
        if name.lower().endswith(".svg"):
            outlines, header = svg_outlines(text)
        else:
            outlines, header = dxf_outlines(text), None
        points = [p for o in outlines for p in o]
        failures = []
        for words in checks:
            key, args = words[0], words[1:]
            if key == "file":
                continue
            if key == "outlines":
                actual, expected = len(outlines), int(args[0])
            elif key == "vertices":
                actual, expected = len(points), int(args[0])
            elif key == "outline-vertices":
                actual, expected = [len(o) for o in outlines], [int(a) for a in args]
            elif key == "area":
                (value,), tolerance = numbers(args, 1)
                actual = sum(signed_area(o) for o in outlines)
                if abs(actual - value) > tolerance:
                    failures.append(f"area: {actual}, expected {value} (within {tolerance})")
                continue
            elif key == "outline-areas":
                tolerance = 1e-6
                if args and args[-1].startswith("~"):
                    tolerance = float(args.pop()[1:])
                actual = sorted((signed_area(o) for o in outlines), reverse=True)
                expected = [float(a) for a in args]
                if not close(actual, expected, tolerance):
                    failures.append(f"outline-areas: {actual}, expected {expected} (within {tolerance})")
                continue
            elif key == "bbox":
                expected, tolerance = numbers(args, 4)
                actual = ([min(p[0] for p in points), min(p[1] for p in points),
                           max(p[0] for p in points), max(p[1] for p in points)] if points else [])
                if not close(actual, expected, tolerance):
                    failures.append(f"bbox: {actual}, expected {expected} (within {tolerance})")
                continue
            elif key in ("svg-size", "svg-viewbox"):
                if header is None:
                    raise Failure(f"{key} needs an SVG file")
                actual = header[:2] if key == "svg-size" else header[2:]
                expected = [int(a) for a in args]
            else:
                raise Failure(f"unknown check {key!r}")
            if actual != expected:
                failures.append(f"{key}: {actual}, expected {expected}")
    except (Failure, ValueError) as error:
        print(f"--- {name}: {error}")
        return 1
    for failure in failures:
        print(f"--- {name}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
