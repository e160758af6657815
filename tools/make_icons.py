#!/usr/bin/env python3
"""Scales the program's indexed icon (data/brindlewick.png, the hand the
program draws as its cursor) to the sizes a web app asks for, each emulated
pixel a square block, as the page shows it.

    python3 tools/make_icons.py SOURCE.png SIZE:OUT.png [SIZE:OUT.png ...]

A size that is not a whole multiple of the source is filled from the nearest
source pixel all the same. Only indexed PNGs without interlacing (1, 2, 4 or
8 bits a pixel) are read, which is what the source is; anything else stops
with a message. The icons are written with 8 bits a pixel and the source's
palette and transparency.
"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    offset = len(SIGNATURE)
    while offset < len(data):
        (length,) = struct.unpack(">I", data[offset:offset + 4])
        kind = data[offset + 4:offset + 8]
        yield kind, data[offset + 8:offset + 8 + length]
        offset += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_indexed(path):
    with open(path, "rb") as source:
        data = source.read()
    if not data.startswith(SIGNATURE):
        sys.exit("%s: not a PNG" % path)
    width = height = 0
    kept = []  # PLTE and tRNS, written back unchanged
    compressed = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth not in (1, 2, 4, 8) or colour != 3 or interlace != 0:
                sys.exit("%s: not an indexed PNG without interlacing" % path)
        elif kind in (b"PLTE", b"tRNS"):
            kept.append((kind, body))
        elif kind == b"IDAT":
            compressed += body
    raw = zlib.decompress(compressed)
    stride = (width * depth + 7) // 8
    per_byte = 8 // depth
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        # Below 8 bits a pixel, the filters work on whole bytes.
        for x in range(stride):
            left = line[x - 1] if x else 0
            up = previous[x]
            corner = previous[x - 1] if x else 0
            predictor = (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]
            line[x] = (line[x] + predictor) & 0xFF
        previous = line
        mask = (1 << depth) - 1
        rows.append(bytearray(
            (line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask for x in range(width)))
    return width, height, kept, rows


def write_indexed(path, width, height, kept, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    out = SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    for kind, body in kept:
        out += chunk(kind, body)
    out += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as target:
        target.write(out)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    width, height, kept, rows = read_indexed(argv[1])
    for request in argv[2:]:
        size_text, _, out = request.partition(":")
        size = int(size_text)
        scaled = [bytearray(rows[y * height // size][x * width // size] for x in range(size))
                  for y in range(size)]
        write_indexed(out, size, size, kept, scaled)


if __name__ == "__main__":
    main(sys.argv)
