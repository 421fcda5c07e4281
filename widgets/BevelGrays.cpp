#include "BevelGrays.h"

#include <View.h>

rgb_color BlendColor(rgb_color gray, rgb_color other)
{
	return {uint8((gray.red + other.red) >> 1), uint8((gray.green + other.green) >> 1),
			uint8((gray.blue + other.blue) >> 1), gray.alpha};
}

std::optional<rgb_color> ParentColor(const BView* widget)
{
	if (widget->Parent() == NULL)
		return std::nullopt;
	return widget->Parent()->ViewColor();
}

rgb_color Tone(rgb_color gray, std::optional<rgb_color> parent)
{
	return parent ? BlendColor(gray, *parent) : gray;
}

void DrawSunkenFrame(BView*, BRect, std::optional<rgb_color>) {}
