"""Compare the desktop's icons with the pictures in an executable's resource block.

    icon_pixels.py EXECUTABLE ICON.png...

For each PNG prints "SIZE SOURCE xFACTOR" when it is the 16 or 32 pixel picture of the
resource block, each pixel made FACTOR x FACTOR and centred on a clear ground, pixel for
pixel; "SIZE none" when it is no such picture. Exits 1 when the block has no icons.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "x11", "peers"))
from png_colors import chunks, unfilter  # noqa: E402
from resource_block import ALIGNMENT, MAGIC, image_end, word  # noqa: E402

PALETTE = {117: (51, 203, 102, 255), 149: (51, 152, 102, 255), 158: (0, 102, 51, 255)}
CLEAR = (0, 0, 0, 0)


def resource_icons(path):
    """The ICON and MICN resources as rows of RGBA tuples, keyed by side."""
    with open(path, "rb") as f:
        data = f.read()
    block = data[-(-image_end(data) // ALIGNMENT) * ALIGNMENT :]
    if len(block) < 0x44 or word(block, 0) != MAGIC:
        return {}
    count, index = word(block, 4), word(block, 8)
    entries = [struct.unpack_from("<II", block, index + 132 + 12 * i) for i in range(count)]
    info, at = word(block, index + 120), word(block, index + 120)
    end = info + word(block, index + 124)
    icons = {}
    while end - at > 8:
        kind = block[at : at + 4][::-1]
        at += 4
        while word(block, at) != 0xFFFFFFFF:
            number = struct.unpack_from("<I", block, at + 4)[0]
            at += 10 + struct.unpack_from("<H", block, at + 8)[0]
            side = {b"ICON": 32, b"MICN": 16}.get(kind)
            if side:
                offset, size = entries[number - 1]
                pixels = [PALETTE.get(b, CLEAR) for b in block[offset : offset + size]]
                icons[side] = [pixels[y * side : (y + 1) * side] for y in range(side)]
        at += 8
    return icons


def png_rows(path):
    with open(path, "rb") as f:
        data = f.read()
    header = next(body for kind, body in chunks(data) if kind == b"IHDR")
    width, height, depth, color_type = struct.unpack(">IIBB", header[:10])
    if depth != 8 or color_type != 6:
        return None
    idat = b"".join(body for kind, body in chunks(data) if kind == b"IDAT")
    rows = unfilter(zlib.decompress(idat), width, height, 4)
    pixels = [[tuple(r[4 * x : 4 * x + 4]) for x in range(width)] for r in rows]
    # Clear is clear, whatever color a writer left under it.
    return [[CLEAR if p[3] == 0 else p for p in row] for row in pixels]


def scaled(picture, factor, size):
    side = len(picture)
    inset = (size - side * factor) // 2
    out = [[CLEAR] * size for _ in range(size)]
    for y in range(side * factor):
        for x in range(side * factor):
            out[y + inset][x + inset] = picture[y // factor][x // factor]
    return out


def main(argv):
    icons = resource_icons(argv[1])
    if not icons:
        print("no icons in the resource block of", argv[1])
        return 1
    for path in argv[2:]:
        rows = png_rows(path)
        size = len(rows) if rows else 0
        match = "none"
        for side, picture in sorted(icons.items()):
            for factor in range(1, size // side + 1):
                if rows == scaled(picture, factor, size):
                    match = "%d x%d" % (side, factor)
        print(size, match)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
