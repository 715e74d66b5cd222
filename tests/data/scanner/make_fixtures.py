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


# Compound files (structured storage, version 3: 512-byte sectors, 64-byte
# mini sectors, mini stream cutoff 4096), holding a document in the root
# storage's "Contents" stream. Sector 0 is the allocation table, sector 1
# the directory; a small stream goes into the mini stream.
FREE, END, FATSECT = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD


def dir_entry(name, kind, left, right, child, start, size):
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1)
            + struct.pack("<III", left, right, child) + b"\0" * 16 + b"\0" * 4 + b"\0" * 16
            + struct.pack("<IQ", start, size))


def sectors_of(data):
    padded = data + b"\0" * (-len(data) % 512)
    return [padded[i:i + 512] for i in range(0, len(padded), 512)]


def compound(stream_name, data, other_name="Other"):
    fat = {0: FATSECT, 1: END}
    body = []  # sectors from 2 on
    if len(data) < 4096:
        mini = data + b"\0" * (-len(data) % 64)
        mini_count = len(mini) // 64
        minifat = [i + 1 for i in range(mini_count - 1)] + [END]
        minifat_bytes = b"".join(struct.pack("<I", v) for v in minifat)
        body += sectors_of(minifat_bytes)          # sector 2: the mini table
        fat[2] = END
        mini_sectors = sectors_of(mini)
        first_mini = 3
        for i in range(len(mini_sectors)):
            fat[first_mini + i] = first_mini + i + 1 if i + 1 < len(mini_sectors) else END
        body += mini_sectors
        root = dir_entry("Root Entry", 5, FREE, FREE, 1, first_mini, len(mini))
        stream_start, minifat_start, minifat_count = 0, 2, 1
    else:
        data_sectors = sectors_of(data)
        for i in range(len(data_sectors)):
            fat[2 + i] = 2 + i + 1 if i + 1 < len(data_sectors) else END
        body += data_sectors
        root = dir_entry("Root Entry", 5, FREE, FREE, 1, END, 0)
        stream_start, minifat_start, minifat_count = 2, END, 0
    # Entry 1 is the stream; entry 2 another stream beside it (its right sibling).
    entries = (root + dir_entry(stream_name, 2, FREE, 2, FREE, stream_start, len(data))
               + dir_entry(other_name, 2, FREE, FREE, FREE, END, 0) + dir_entry("", 0, FREE, FREE, FREE, 0, 0))
    fat_table = [fat.get(i, FREE) for i in range(128)]
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
              + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
              + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, minifat_start, minifat_count, END, 0)
              + struct.pack("<I", 0) + struct.pack("<108I", *([FREE] * 108)))
    assert len(header) == 512
    fat_sector = b"".join(struct.pack("<I", v) for v in fat_table)
    return header + fat_sector + entries + b"".join(body)


two_pages = csd(b"Referral letter", [(0, 1, 1, 100, 150, grey), (7, 3, 2, 50, 300, pages["page-red.png"])])
with open("two-pages-compound.csd", "wb") as f:
    f.write(compound("Contents", two_pages))

# A page whose image is stored without compression is over the cutoff, so
# the stream is kept in ordinary sectors.
big_rows = [[i % 256, 0, 255 - i % 256] * 40 for i in range(40)]
big = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 40, 40, 8, 2, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(b"".join(b"\x00" + bytes(r) for r in big_rows), 0)) + chunk(b"IEND", b"")
with open("large-compound.csd", "wb") as f:
    f.write(compound("CONTENTS", csd(b"Large", [(0, 0, 2, 100, 100, big)])))

with open("no-contents-compound.csd", "wb") as f:
    f.write(compound("Something", two_pages))
