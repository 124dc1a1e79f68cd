#!/usr/bin/env python3
"""Draws the small UI pictures the pages use (coin, avatar) into data/pictures/ui/.

Only the standard library: shapes are sampled 4x4 per pixel for smooth edges and written as RGBA
PNGs. Run it again after changing a shape; the pictures are committed, so building never needs it.
"""
import math
import os
import struct
import zlib

SIZE = 64
SUB = 4
OUT = os.path.join(os.path.dirname(__file__), "..", "data", "pictures", "ui")


def write_png(path, w, h, pixels):
    raw = b"".join(b"\0" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def render(shade):
    """shade(x, y) -> (r, g, b, a) or None, x and y in 0..1; averaged over sub-samples."""
    px = []
    for y in range(SIZE):
        for x in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUB):
                for sx in range(SUB):
                    c = shade((x + (sx + 0.5) / SUB) / SIZE, (y + (sy + 0.5) / SUB) / SIZE)
                    if c:
                        a = c[3]
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            n = SUB * SUB
            a = acc[3] / n
            if a > 0:
                px += [round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(a * 255)]
            else:
                px += [0, 0, 0, 0]
    return px


def coin(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.47:
        return None
    if d > 0.40:
        return (196, 132, 20, 1.0)  # rim
    if d > 0.36:
        return (250, 204, 60, 1.0)
    # An embossed "G" for gold: a ring open to the right with a bar.
    ring = 0.17 < math.hypot(x - 0.5, y - 0.5) < 0.25
    ang = math.degrees(math.atan2(y - 0.5, x - 0.5))
    if ring and not (-45 < ang < 10):
        return (196, 132, 20, 1.0)
    if 0.5 <= x <= 0.75 and 0.49 <= y <= 0.56:
        return (196, 132, 20, 1.0)
    return (255, 214, 70, 1.0)


def avatar(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.48:
        return None
    head = math.hypot(x - 0.5, y - 0.38) < 0.17
    body = math.hypot((x - 0.5) / 1.25, y - 0.92) < 0.33
    if head or body:
        return (236, 240, 248, 1.0)
    return (84, 118, 168, 1.0)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shade in (("Coin", coin), ("Avatar", avatar)):
        write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, render(shade))


if __name__ == "__main__":
    main()
