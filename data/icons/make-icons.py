#!/usr/bin/env python3
"""Draws the program icon of Plinkerpad (a small panel of buttons, one of them pressed) as PNG files
in several sizes, with nothing but the standard library. Run it from anywhere; it writes next to
itself: plinkerpad-16.png, -24, -32, -48, -64, -128."""

import os
import struct
import zlib

FRAME = (32, 48, 96)          # dark blue panel
BUTTON = (235, 235, 235)      # light buttons
PRESSED = (255, 0, 255)       # the pressed colour of the panel
SHADOW = (20, 24, 48)


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def draw(size):
    s = size
    img = [[(0, 0, 0, 0) for _ in range(s)] for _ in range(s)]
    radius = max(2, s // 8)

    def inside_rounded(x, y):
        # a square with rounded corners filling the whole picture
        cx = min(max(x, radius), s - 1 - radius)
        cy = min(max(y, radius), s - 1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2

    for y in range(s):
        for x in range(s):
            if inside_rounded(x, y):
                img[y][x] = FRAME + (255,)

    # a 3 x 3 matrix of buttons; the middle one is pressed
    margin = max(2, s // 8)
    gap = max(1, s // 16)
    cell = (s - 2 * margin - 2 * gap) / 3.0
    for r in range(3):
        for c in range(3):
            x0 = int(round(margin + c * (cell + gap)))
            y0 = int(round(margin + r * (cell + gap)))
            x1 = int(round(margin + c * (cell + gap) + cell))
            y1 = int(round(margin + r * (cell + gap) + cell))
            colour = PRESSED if (r, c) == (1, 1) else BUTTON
            for y in range(y0, y1):
                for x in range(x0, x1):
                    edge = (y == y1 - 1 or x == x1 - 1) and s >= 24
                    img[y][x] = (SHADOW if edge else colour) + (255,)
    return img


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in (16, 24, 32, 48, 64, 128):
        with open(os.path.join(here, "plinkerpad-%d.png" % size), "wb") as f:
            f.write(png(size, size, draw(size)))


if __name__ == "__main__":
    main()
