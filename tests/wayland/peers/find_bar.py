"""Find the kit's title bar on a screenshot.

    find_bar.py SHOT.ppm WIDTH

Prints "X Y", the left-top of the first run of exactly WIDTH pixels of the
bar's gray (b8b8b8) that ends in the close box's edge color (808080), or
exits 1 when there is none. The screenshot is a binary PPM (P6, 8 bits).
"""

import sys

BAR = b"\xb8\xb8\xb8"
EDGE = b"\x80\x80\x80"


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("not an 8-bit P6 file")
    return int(fields[1]), int(fields[2]), data[pos + 1 :]


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    want = int(sys.argv[2])
    # A row a few pixels into the bar: plain gray from the left edge up to the box.
    for y in range(height):
        row = pixels[y * width * 3 : (y + 1) * width * 3]
        x = row.find(BAR * 8)
        while x >= 0 and x % 3 != 0:
            x = row.find(BAR * 8, x + 1)
        if x < 0:
            continue
        start = x // 3
        if start + want > width:
            continue
        end = start
        while end < width and row[end * 3 : end * 3 + 3] == BAR:
            end += 1
        # The box's edge comes 18 units from the right: 14 wide, 4 in.
        if end - start == want - 18 and row[end * 3 : end * 3 + 3] == EDGE:
            print(start, y)
            return
    sys.exit(1)


if __name__ == "__main__":
    main()
