#!/usr/bin/env python3
"""Draws the program's icon, a small QR-like mark, as 16, 32 and 48 pixel PNG files, and as
one Windows icon file holding the three sizes (../win32/korvel-qr.ico).

Run it from this folder after changing the artwork; the PNG files are kept in the source
tree so that building needs no image tools. Only the standard library is used.
"""
import struct
import zlib

# 16 x 16 modules: three finder squares in the corners, a few data modules between them,
# and a one-module light margin. "#" is a dark module, "." a light one.
MODULES = [
    "................",
    ".#####..#.#####.",
    ".#...#.##.#...#.",
    ".#.#.#..#.#.#.#.",
    ".#...#.#..#...#.",
    ".#####.#..#####.",
    "........##......",
    ".#.##.#..#.#.##.",
    "..#..##.#.##.#..",
    "........#.#..#..",
    ".#####..##.#.##.",
    ".#...#.#..##....",
    ".#.#.#..#.#.#.#.",
    ".#...#.##..##.#.",
    ".#####.#.#.##.#.",
    "................",
]

DARK = (0x1F, 0x3A, 0x6E, 0xFF)   # deep blue modules
LIGHT = (0xFF, 0xFF, 0xFF, 0xFF)  # white background


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def pixel(size, x, y):
    scale = size // len(MODULES)
    return DARK if MODULES[y // scale][x // scale] == "#" else LIGHT


def write_png(path, size):
    rows = []
    for y in range(size):
        line = bytearray([0])  # filter type: none
        for x in range(size):
            line += bytes(pixel(size, x, y))
        rows.append(bytes(line))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(png_chunk(b"IHDR", header))
        out.write(png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        out.write(png_chunk(b"IEND", b""))


def icon_image(size):
    """One image of an icon file: a 40-byte info header of twice the height (colour rows,
    then the mask's), 32-bit blue-green-red-alpha rows bottom first, then the 1-bit mask,
    all clear: the alpha channel alone says what is opaque."""
    mask_stride = (size + 31) // 32 * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, size * size * 4 + mask_stride * size, 0, 0, 0, 0)
    colour = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            red, green, blue, alpha = pixel(size, x, y)
            colour += bytes((blue, green, red, alpha))
    return header + bytes(colour) + bytes(mask_stride * size)


def write_ico(path, sizes):
    images = [icon_image(size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as out:
        out.write(directory + entries + b"".join(images))


for size in (16, 32, 48):
    write_png(f"korvel-qr-{size}.png", size)
write_ico("../win32/korvel-qr.ico", (16, 32, 48))
