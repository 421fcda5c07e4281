"""Summarize a window's _NET_WM_ICON as read by
`xprop -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON` on standard input.

Prints one line per icon: "WxH clear=N rrggbb=N ..." with the count of fully transparent
pixels and of each opaque color, colors sorted; "partial" counts pixels with other alphas.
"""

import collections
import sys


def main():
    text = sys.stdin.read()
    if "=" not in text:
        return 1
    words = [w for w in text.split("=", 1)[1].replace(",", " ").split()]
    values = [int(w, 0) for w in words]
    pos = 0
    while pos + 2 <= len(values):
        width, height = values[pos], values[pos + 1]
        pixels = values[pos + 2 : pos + 2 + width * height]
        pos += 2 + width * height
        if len(pixels) != width * height:
            print("truncated %dx%d" % (width, height))
            return 1
        counts = collections.Counter()
        for argb in pixels:
            alpha = (argb >> 24) & 0xFF
            if alpha == 0:
                counts["clear"] += 1
            elif alpha == 0xFF:
                counts["%06x" % (argb & 0xFFFFFF)] += 1
            else:
                counts["partial"] += 1
        summary = " ".join("%s=%d" % (k, counts[k]) for k in sorted(counts))
        print("%dx%d %s" % (width, height, summary))
    return 0


if __name__ == "__main__":
    sys.exit(main())
