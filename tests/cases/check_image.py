#!/usr/bin/env python3
"""Checks the properties of a PNG image that a case wrote, read with our own reader.

Usage: check_image.py CHECK_FILE FOLDER. Reading checks the signature, every chunk's
CRC, and that IHDR says 8-bit truecolour (colour type 2) without interlace. The check
file holds one property per line ('#' starts a comment):

  file NAME                     the image to read (default: out.png)
  size W H                      the image is W by H pixels
  pixel X Y R G B [TOL]         the pixel at column X, row Y (row 0 at the top) has this
                                colour, each component within TOL (default 0)
  pixel-not X Y R G B           the pixel differs from this colour
  corners R G B                 all four corner pixels have this colour
  extent X0 Y0 X1 Y1 [TOL]      the pixels that differ from the top-left corner pixel (the
                                background) lie exactly within columns X0..X1 and rows
                                Y0..Y1, each bound within TOL (default 0)
  count R G B MIN [MAX]         between MIN and MAX pixels have exactly this colour
  no-image                      the file exists and is empty
"""
import os
import struct
import sys
import zlib


class Failure(Exception):
    pass


def read_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("no PNG signature")
    pos = 8
    chunks = []
    while pos < len(data):
        if pos + 8 > len(data):
            raise Failure("truncated chunk header")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            raise Failure(f"truncated chunk {kind!r}")
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise Failure(f"bad CRC in chunk {kind!r}")
        chunks.append((kind, body))
        pos += 12 + length
    if not chunks or chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        raise Failure("IHDR must come first and IEND last")
    width, height, depth, colour, compression, filtering, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if (depth, colour, compression, filtering, interlace) != (8, 2, 0, 0, 0):
        raise Failure(f"IHDR: depth {depth}, colour type {colour}, interlace {interlace}; want 8, 2, 0")
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride = width * 3
    if len(raw) != height * (stride + 1):
        raise Failure("image data of the wrong length")
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = previous[i]
            c = previous[i - 3] if i >= 3 else 0
            if kind == 0:
                predictor = 0
            elif kind == 1:
                predictor = a
            elif kind == 2:
                predictor = b
            elif kind == 3:
                predictor = (a + b) // 2
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            else:
                raise Failure(f"unknown filter type {kind}")
            line[i] = (line[i] + predictor) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def pixel(image, x, y):
    width, height, rows = image
    if not (0 <= x < width and 0 <= y < height):
        raise Failure(f"pixel {x},{y} outside the image")
    return tuple(rows[y][3 * x:3 * x + 3])


def close(a, b, tol):
    return all(abs(p - q) <= tol for p, q in zip(a, b))


def check(lines, folder):
    name = "out.png"
    for words in lines:
        if words[0] == "file":
            name = words[1]
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        raise Failure(f"{name} was not written")
    with open(path, "rb") as fh:
        data = fh.read()
    if any(words[0] == "no-image" for words in lines):
        if data:
            raise Failure(f"{name} holds {len(data)} bytes, want none")
        return
    image = read_png(data)
    width, height, rows = image
    for words in lines:
        key, args = words[0], words[1:]
        if key == "file":
            continue
        if key == "size":
            if (width, height) != (int(args[0]), int(args[1])):
                raise Failure(f"size {width} x {height}, want {args[0]} x {args[1]}")
        elif key in ("pixel", "pixel-not"):
            x, y = int(args[0]), int(args[1])
            want = tuple(int(v) for v in args[2:5])
            tol = int(args[5]) if len(args) > 5 else 0
            got = pixel(image, x, y)
            if key == "pixel" and not close(got, want, tol):
                raise Failure(f"pixel {x},{y} is {got}, want {want} within {tol}")
            if key == "pixel-not" and got == want:
                raise Failure(f"pixel {x},{y} is {got}, want anything else")
        elif key == "corners":
            want = tuple(int(v) for v in args[:3])
            for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
                if pixel(image, x, y) != want:
                    raise Failure(f"corner {x},{y} is {pixel(image, x, y)}, want {want}")
        elif key == "extent":
            background = pixel(image, 0, 0)
            xs, ys = [], []
            for y in range(height):
                row = rows[y]
                for x in range(width):
                    if tuple(row[3 * x:3 * x + 3]) != background:
                        xs.append(x)
                        ys.append(y)
            if not xs:
                raise Failure("the image holds only the background")
            got = (min(xs), min(ys), max(xs), max(ys))
            want = tuple(int(v) for v in args[:4])
            tol = int(args[4]) if len(args) > 4 else 0
            if not close(got, want, tol):
                raise Failure(f"extent {got}, want {want} within {tol}")
        elif key == "count":
            want = tuple(int(v) for v in args[:3])
            low = int(args[3])
            high = int(args[4]) if len(args) > 4 else width * height
            n = sum(1 for y in range(height) for x in range(width) if tuple(rows[y][3 * x:3 * x + 3]) == want)
            if not low <= n <= high:
                raise Failure(f"{n} pixels of {want}, want {low} to {high}")
        elif key == "no-image":
            continue
        else:
            raise Failure(f"unknown property {key}")


def main():
    check_file, folder = sys.argv[1], sys.argv[2]
    with open(check_file, encoding="utf-8") as fh:
        lines = [line.split("#")[0].split() for line in fh]
    lines = [words for words in lines if words]
    try:
        check(lines, folder)
    except (Failure, zlib.error) as failure:
        print(f"image check failed: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
