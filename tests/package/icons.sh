#!/bin/bash
# The desktop's icons: every hicolor size is the resource block's 16 or 32 pixel picture,
# pixel for pixel, made larger only by whole multiples, and the scalable icon drawn by a
# real SVG renderer gives the same pixels as the PNGs made from the 32 pixel picture.

source "$(dirname "$0")/../x11/lib.sh"
require_tools python3 rsvg-convert compare
theme=$BUILD_DIR/resources/hicolor
icon=quelva

declare -A expected=(
	[16]="16 x1" [22]="16 x1" [24]="16 x1" [32]="32 x1"
	[48]="16 x3" [64]="32 x2" [128]="32 x4" [256]="32 x8"
)
for size in "${!expected[@]}"; do
	png=$theme/${size}x${size}/apps/$icon.png
	[ -f "$png" ] || fail "no $png"
	got=$(python3 "$SOURCE_DIR/tests/package/icon_pixels.py" "$BUILD_DIR/quelva" "$png") ||
		fail "cannot compare $png: $got"
	[ "$got" = "$size ${expected[$size]}" ] ||
		fail "$png is not the ${expected[$size]%% *} pixel picture scaled ${expected[$size]#* }: $got"
done
found=$(find "$theme" -type f | wc -l)
[ "$found" = $((${#expected[@]} + 1)) ] || fail "$found icon files, not one per size and the SVG"

svg=$theme/scalable/apps/$icon.svg
[ -f "$svg" ] || fail "no $svg"
for size in 32 64 128 256; do
	rsvg-convert -w "$size" -h "$size" "$svg" -o "$TEST_TMP/svg-$size.png" ||
		fail "rsvg-convert cannot draw $svg"
	differ=$(compare -metric AE "$TEST_TMP/svg-$size.png" \
		"$theme/${size}x${size}/apps/$icon.png" null: 2>&1) || true
	[ "$differ" = 0 ] || fail "the SVG at $size pixels differs from the PNG in $differ pixels"
done
echo "icons: ok"
