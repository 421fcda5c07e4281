#!/bin/bash
# The desktop's icons: 16 and 32 pixels are the resource block's pictures pixel for pixel;
# the scalable icon is resources/quelva.svg, and every other hicolor size is it as a real
# SVG renderer draws it at that size, never a bitmap padded or enlarged.

source "$(dirname "$0")/../x11/lib.sh"
require_tools python3 rsvg-convert compare identify
theme=$BUILD_DIR/resources/hicolor
icon=quelva
svg=$theme/scalable/apps/$icon.svg
cmp -s "$svg" "$SOURCE_DIR/resources/$icon.svg" || fail "$svg is not resources/$icon.svg"

for size in 16 32; do
	png=$theme/${size}x${size}/apps/$icon.png
	got=$(python3 "$SOURCE_DIR/tests/package/icon_pixels.py" "$BUILD_DIR/quelva" "$png") ||
		fail "cannot compare $png: $got"
	[ "$got" = "$size $size x1" ] || fail "$png is not the $size pixel picture: $got"
done
for size in 22 24 48 64 128 256; do
	png=$theme/${size}x${size}/apps/$icon.png
	[ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] || fail "$png is not $size pixels"
	rsvg-convert -w "$size" -h "$size" "$svg" -o "$TEST_TMP/svg-$size.png" ||
		fail "rsvg-convert cannot draw $svg"
	differ=$(compare -metric AE "$TEST_TMP/svg-$size.png" "$png" null: 2>&1) || true
	[ "$differ" = 0 ] || fail "$png differs from the SVG drawn at $size pixels in $differ pixels"
	# Drawn, not enlarged: more colors than the three of the pixel pictures.
	colors=$(identify -format '%k' "$png")
	((colors > 8)) || fail "$png has only $colors colors: a bitmap enlarged?"
done
found=$(find "$theme" -type f | wc -l)
[ "$found" = 9 ] || fail "$found icon files, not one per size and the SVG"
echo "icons: ok"
