"""Summarize an 8-bit RGBA or RGB PNG the way wm_icon.py summarizes a window icon.

    png_colors.py FILE.png

Prints "WxH clear=N rrggbb=N ..." (fully transparent pixels, then each opaque color);
"partial" counts pixels with other alphas. Exits 1 on a PNG it cannot read.
"""

import collections
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        yield kind, data[pos + 8 : pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height, channels):
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        row = bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            row[i] = (row[i] + [0, left, up, (left + up) // 2, paeth(left, up, corner)][kind]) & 0xFF
        rows.append(row)
        previous = row
    return rows


def main(argv):
    with open(argv[1], "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return 1
    found = dict()
    idat = b""
    for kind, body in chunks(data):
        if kind == b"IDAT":
            idat += body
        else:
            found.setdefault(kind, body)
    width, height, depth, color_type, _, _, interlace = struct.unpack(">IIBBBBB", found[b"IHDR"])
    if depth != 8 or color_type not in (2, 6) or interlace != 0:
        return 1
    channels = 4 if color_type == 6 else 3
    counts = collections.Counter()
    for row in unfilter(zlib.decompress(idat), width, height, channels):
        for x in range(width):
            pixel = row[x * channels : (x + 1) * channels]
            alpha = pixel[3] if channels == 4 else 255
            if alpha == 0:
                counts["clear"] += 1
            elif alpha == 255:
                counts[bytes(pixel[:3]).hex()] += 1
            else:
                counts["partial"] += 1
    print("%dx%d %s" % (width, height, " ".join("%s=%d" % (k, counts[k]) for k in sorted(counts))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
