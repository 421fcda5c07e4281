"""Count the dark pixels (text) in rectangles of a screen shot.

    ink.py SHOT.ppm X Y W H [X Y W H ...]

Prints one count per rectangle, in screen coordinates: pixels whose red, green and blue
are all below 0x60.
"""

import sys

from pixels import read_ppm


def main(argv):
    width, _, pixels = read_ppm(argv[1])
    boxes = argv[2:]
    counts = []
    for i in range(0, len(boxes) - 3, 4):
        x0, y0, w, h = (int(v) for v in boxes[i : i + 4])
        dark = 0
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                at = (y * width + x) * 3
                if max(pixels[at : at + 3]) < 0x60:
                    dark += 1
        counts.append(str(dark))
    print(" ".join(counts))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
