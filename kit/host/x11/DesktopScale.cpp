// The device scale the desktop asks for.

#include "host/x11/DesktopScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace host::x11 {

namespace {

// Fewer units than this across or down leaves no room for a window and its
// menus: the scale is taken as too large for the screen.
constexpr int32 kMinUnitsWide = 480;
constexpr int32 kMinUnitsHigh = 360;

constexpr std::string_view kScalingFactor = "Gdk/WindowScalingFactor";

// Returns a view into the caller's text, which must outlive it. Blank text gives an empty view.
std::string_view Trim(std::string_view text)
{
	const char* const space = " \t\r";
	size_t first = text.find_first_not_of(space);
	if (first == std::string_view::npos)
		return {};
	return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::optional<int32> AtLeastOne(int64 value)
{
	if (value < 1)
		return std::nullopt;
	// The cap keeps the narrowing to int32 in range; ChooseScale lowers the value much further.
	return int32(std::min<int64>(value, 1000));
}

// Reads the XSETTINGS fields in the property's own byte order.
class SettingsReader
{
public:
	SettingsReader(const uint8* data, size_t size) : fData(data), fSize(size) {}

	bool Skip(size_t count)
	{
		// Compared with what is left rather than by adding to fAt, so a huge count cannot wrap. As
		// fAt never passes fSize, the subtraction cannot either.
		if (count > fSize - fAt)
			return false;
		fAt += count;
		return true;
	}
	bool Card8(uint32* value) { return Read(1, value); }
	bool Card16(uint32* value) { return Read(2, value); }
	bool Card32(uint32* value) { return Read(4, value); }
	// The name is a view into the property's bytes, without a copy. The padding after it must be
	// present too, or the read fails.
	bool Name(uint32 length, std::string_view* name)
	{
		if (length > fSize - fAt)
			return false;
		*name = std::string_view(reinterpret_cast<const char*>(fData + fAt), length);
		return Skip(Padded(length));
	}
	void SetBigEndian(bool big) { fBig = big; }
	// Up to the next multiple of 4: 23 becomes 24, and 24 stays.
	static size_t Padded(size_t length) { return (length + 3) & ~size_t(3); }

private:
	bool Read(size_t width, uint32* value)
	{
		if (width > fSize - fAt)
			return false;
		uint32 v = 0;
		for (size_t i = 0; i < width; i++) {
			// Takes the most significant byte first in either order: the bytes 01 02 read as
			// 0x0102 when big-endian and as 0x0201 otherwise.
			const uint32 byte = fData[fAt + (fBig ? i : width - 1 - i)];
			v = v << 8 | byte;
		}
		fAt += width;
		*value = v;
		return true;
	}

	const uint8* fData;
	size_t fSize;
	size_t fAt = 0;
	bool fBig = false;
};

bool SkipValue(SettingsReader& reader, uint32 type)
{
	uint32 length;
	switch (type) {
	case 0: // integer
		return reader.Skip(4);
	case 1: // string
		return reader.Card32(&length) && reader.Skip(SettingsReader::Padded(length));
	case 2: // color: four CARD16
		return reader.Skip(8);
	default:
		// The length of an unknown type is unknown, so nothing after it can be found.
		return false;
	}
}

} // namespace

std::optional<int32> ScaleFromGdkScale(const char* value)
{
	if (value == nullptr)
		return std::nullopt;
	std::string_view text = Trim(value);
	// std::from_chars takes a minus sign but no plus.
	if (!text.empty() && text.front() == '+')
		text.remove_prefix(1);
	int64 number = 0;
	auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
	// Refuses "2.5", where parsing stops at the point, and "abc", where it never starts. Tested
	// before the error, because a number out of range still has all its digits consumed.
	if (text.empty() || end != text.data() + text.size())
		return std::nullopt;
	// Too many digits for 64 bits still name a whole number, a large one.
	if (error == std::errc::result_out_of_range && text.front() != '-')
		return AtLeastOne(1000);
	// What is left here is a negative number too large for 64 bits.
	if (error != std::errc())
		return std::nullopt;
	return AtLeastOne(number);
}

std::optional<int32> ScaleFromXSettings(const uint8* data, size_t size)
{
	if (data == nullptr)
		return std::nullopt;
	SettingsReader reader(data, size);
	uint32 order, serial, count;
	// The byte order comes first, in a single byte that reads the same either way: 0 is
	// little-endian, 1 is big-endian. Three unused bytes follow.
	if (!reader.Card8(&order) || order > 1 || !reader.Skip(3))
		return std::nullopt;
	reader.SetBigEndian(order == 1);
	if (!reader.Card32(&serial) || !reader.Card32(&count))
		return std::nullopt;
	// The count is the property's own claim. Each setting takes at least 12 bytes, so a count too
	// high ends at a failed read, not in a long loop.
	for (uint32 i = 0; i < count; i++) {
		uint32 type, nameLength, changed;
		std::string_view name;
		if (!reader.Card8(&type) || !reader.Skip(1) || !reader.Card16(&nameLength) ||
			!reader.Name(nameLength, &name) || !reader.Card32(&changed))
			return std::nullopt;
		if (type == 0 && name == kScalingFactor) {
			uint32 value;
			if (!reader.Card32(&value))
				return std::nullopt;
			// As a signed number: 0 or a value with the top bit set says nothing.
			return AtLeastOne(int32(value));
		}
		if (!SkipValue(reader, type))
			return std::nullopt;
	}
	return std::nullopt;
}

std::optional<int32> ScaleFromResources(const char* resources)
{
	if (resources == nullptr)
		return std::nullopt;
	std::string_view rest = resources;
	std::optional<int32> found;
	while (!rest.empty()) {
		const size_t end = rest.find('\n');
		std::string_view line = rest.substr(0, end);
		rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
		const size_t colon = line.find(':');
		// Only the exact name counts; a wildcard resource is passed over.
		if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi")
			continue;
		const std::string_view value = Trim(line.substr(colon + 1));
		double dpi = 0;
		auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
		// The last line wins, as when the resources are loaded.
		found = std::nullopt;
		if (error != std::errc() || at != value.data() + value.size() || !std::isfinite(dpi) ||
			dpi <= 0)
			continue;
		// 144 dpi gives 1.5 + 0.5 = 2, 120 gives 1.75 and so 1, and 40 gives 0, which says
		// nothing. Capping at 96000 first keeps the conversion to an integer in range.
		found = AtLeastOne(int64(std::floor(std::min(dpi, 96000.0) / 96.0 + 0.5)));
	}
	return found;
}

int32 ChooseScale(std::optional<int32> scale, int32 screenWidth, int32 screenHeight)
{
	int32 n = std::clamp<int32>(scale.value_or(1), 1, kMaxScale);
	// For 4 on a 1920 by 1080 screen, 1080 / 4 = 270 units are too few; 3 leaves 640 by 360 and is
	// taken. A screen too small even at 1 still gets 1.
	while (n > 1 && (screenWidth / n < kMinUnitsWide || screenHeight / n < kMinUnitsHigh))
		n--;
	return n;
}

} // namespace host::x11
