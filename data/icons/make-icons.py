#!/usr/bin/env python3
"""Draws the program icon of Plinkerpad (a small panel of buttons, one of them pressed) as PNG files
in several sizes, and the same drawing as a scalable SVG, with nothing but the standard library. Run it
from anywhere; it writes next to itself: plinkerpad-16.png, -24, -32, -48, -64, -128, -256 and
plinkerpad.svg."""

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


SIZES = (16, 24, 32, 48, 64, 128, 256)


def geometry(s):
    """The corner radius and the nine buttons (x0, y0, x1, y1, pressed) of a picture of size s,
    in unrounded coordinates."""
    radius = max(2, s // 8)
    margin = max(2, s // 8)
    gap = max(1, s // 16)
    cell = (s - 2 * margin - 2 * gap) / 3.0
    buttons = []
    for r in range(3):
        for c in range(3):
            x0 = margin + c * (cell + gap)
            y0 = margin + r * (cell + gap)
            buttons.append((x0, y0, x0 + cell, y0 + cell, (r, c) == (1, 1)))
    return radius, buttons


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
    for bx0, by0, bx1, by1, pressed in geometry(s)[1]:
        x0, y0, x1, y1 = (int(round(v)) for v in (bx0, by0, bx1, by1))
        colour = PRESSED if pressed else BUTTON
        for y in range(y0, y1):
            for x in range(x0, x1):
                edge = (y == y1 - 1 or x == x1 - 1) and s >= 24
                img[y][x] = (SHADOW if edge else colour) + (255,)
    return img


def svg():
    """The drawing of the 256 pixel picture as SVG; the shadow line is 1/64 of the size, so that it
    stays visible at every scale."""
    s = 256
    shadow = s / 64
    radius, buttons = geometry(s)

    def hexcolour(rgb):
        return "#%02x%02x%02x" % rgb

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (s, s, s, s),
           '  <title>Plinkerpad</title>',
           '  <rect x="0" y="0" width="%d" height="%d" rx="%d" ry="%d" fill="%s"/>'
           % (s, s, radius, radius, hexcolour(FRAME))]
    for x0, y0, x1, y1, pressed in buttons:
        w, h = x1 - x0, y1 - y0
        out.append('  <rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                   % (round(x0, 3), round(y0, 3), round(w, 3), round(h, 3), hexcolour(SHADOW)))
        out.append('  <rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                   % (round(x0, 3), round(y0, 3), round(w - shadow, 3), round(h - shadow, 3),
                      hexcolour(PRESSED if pressed else BUTTON)))
    out.append('</svg>')
    return "\n".join(out) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        with open(os.path.join(here, "plinkerpad-%d.png" % size), "wb") as f:
            f.write(png(size, size, draw(size)))
    with open(os.path.join(here, "plinkerpad.svg"), "w", encoding="utf-8") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
