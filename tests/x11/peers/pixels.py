"""Compare pixels of a screen shot with the colors expected there.

    pixels.py SHOT.ppm OX OY X Y RRGGBB [X Y RRGGBB ...]

SHOT is a binary PPM (P6, maxval 255); the points are relative to (OX, OY). Prints one
"(X, Y) is rrggbb, not RRGGBB" per point that differs and nothing when all match.
"""

import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit("%s is not an 8-bit binary PPM" % path)
    return int(fields[1]), int(fields[2]), data[pos + 1 :]


def main(argv):
    width, height, pixels = read_ppm(argv[1])
    ox, oy = int(argv[2]), int(argv[3])
    wrong = []
    points = argv[4:]
    for i in range(0, len(points) - 2, 3):
        x, y, want = int(points[i]), int(points[i + 1]), points[i + 2].lower()
        sx, sy = ox + x, oy + y
        if not (0 <= sx < width and 0 <= sy < height):
            wrong.append("(%d, %d) is off the screen" % (x, y))
            continue
        at = (sy * width + sx) * 3
        got = pixels[at : at + 3].hex()
        if got != want:
            wrong.append("(%d, %d) is %s, not %s" % (x, y, got, want))
    print("; ".join(wrong))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
