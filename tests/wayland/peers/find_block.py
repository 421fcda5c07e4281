"""Find a block of one color on a screenshot.

    find_block.py SHOT.ppm RRGGBB WIDTH HEIGHT

Prints "X Y", the left-top of the first WIDTH x HEIGHT block of pixels all of
that color (first by rows, then by columns), or exits 1 when there is none.
The screenshot is a binary PPM (P6, 8 bits), as find_bar.py reads it.
"""

import sys

from find_bar import read_ppm


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    color = bytes.fromhex(sys.argv[2])
    want_w, want_h = int(sys.argv[3]), int(sys.argv[4])
    run = color * want_w

    def row_has(x, y):
        start = (y * width + x) * 3
        return pixels[start : start + len(run)] == run

    for y in range(height - want_h + 1):
        row = pixels[y * width * 3 : (y + 1) * width * 3]
        x = row.find(run)
        while x >= 0:
            if x % 3 == 0 and all(row_has(x // 3, y + k) for k in range(want_h)):
                print(x // 3, y)
                return
            x = row.find(run, x + 1)
    sys.exit(1)


if __name__ == "__main__":
    main()
