#!/usr/bin/env python3
"""Writes the scanner fixtures byte by byte from the documented layouts:
small PNG pages (signature, IHDR, IDAT, IEND) and .csd files (title line,
count line, per page five little-endian int32, a uint32 length, the bytes)."""
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, colour_type, rows):
    # colour type 0: 8-bit grey, 2: 8-bit RGB; every row with filter byte 0
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def solid_rgb(width, height, rgb):
    return png(width, height, 2, [list(rgb) * width for _ in range(height)])


def csd(title, pages):
    out = title + b"\n" + str(len(pages)).encode() + b"\n"
    for reserved, size, colour, zoom, dpi, image in pages:
        out += struct.pack("<iiiiiI", reserved, size, colour, zoom, dpi, len(image)) + image
    return out


pages = {
    "page-red.png": solid_rgb(4, 3, (255, 0, 0)),
    "page-green.png": solid_rgb(3, 5, (0, 255, 0)),
    "page-blue.png": solid_rgb(6, 2, (0, 0, 255)),
}
grey = png(2, 2, 0, [[0, 255], [255, 0]])
pages["page-grey.png"] = grey
for name, data in pages.items():
    with open(name, "wb") as f:
        f.write(data)

with open("two-pages.csd", "wb") as f:
    f.write(csd(b"Referral letter", [
        (0, 1, 1, 100, 150, grey),
        (7, 3, 2, 50, 300, pages["page-red.png"]),
    ]))
