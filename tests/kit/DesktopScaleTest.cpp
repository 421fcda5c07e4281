// The device scale as a desktop publishes it, good values and bad.

#include "host/x11/DesktopScale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace host::x11;

namespace {

// Runs tables of text and hand-built binary settings through the parsers that look for a device
// scale, then checks how a scale is chosen and applied. A parser gives an empty optional, written
// {} in the tables, when its source holds nothing usable. Large numbers pass the text parsers,
// capped at 1000; ChooseScale then brings them down to what the screen allows. ToUnits divides
// device coordinates by a scale.
struct TextCase
{
	const char* text;
	std::optional<int32> scale;
};

TEST(DesktopScale, GdkScaleIsAWholeNumberOfAtLeastOne)
{
	// Blanks around the number and a plus sign are accepted, but the rest must be plain decimal
	// digits. A number too big to hold becomes 1000, while a huge negative one is refused like any
	// other below one.
	const TextCase cases[] = {
		{"2", 2},
		{" 3 ", 3},
		{"+2", 2},
		{"1", 1},
		{"64", 64},
		{"0", {}},
		{"-2", {}},
		{"1.5", {}},
		{"2.0", {}},
		{"two", {}},
		{"", {}},
		{"2x", {}},
		{"0x2", {}},
		{"1e1", {}},
		{"-", {}},
		{"99999999999999999999999", 1000},
		{"-99999999999999999999999", {}},
	};
	for (const TextCase& c : cases)
		EXPECT_EQ(ScaleFromGdkScale(c.text), c.scale) << '"' << c.text << '"';
	EXPECT_EQ(ScaleFromGdkScale(nullptr), std::nullopt);
}

TEST(DesktopScale, XftDpiRoundsHalfUpFromNinetySix)
{
	// The value is divided by 96 and rounded: 144 gives 1.5 and so 2, 143.9 stays just under and
	// gives 1. A result of zero is refused, not raised: 10 / 96 is about 0.1. The last matching
	// line decides, even when it is bad, so 192 followed by "large" gives nothing.
	const TextCase cases[] = {
		{"Xft.dpi:\t192\n", 2},
		{"Xft.dpi:\t144\n", 2},
		{"Xft.dpi:\t143.9\n", 1},
		{"Xft.dpi:\t120\n", 1},
		{"Xft.dpi:\t96\n", 1},
		{"Xft.dpi: 288", 3},
		{"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
		{"Xft.dpi:\t96\nXft.dpi:\t192\n", 2},
		{"Xft.dpi:\t192\nXft.dpi:\tlarge\n", {}},
		{"Xft.dpi:\t1000\n", 10},
		{"Xft.dpi:\t1e300\n", 1000},
		{"Xft.dpi:\t0\n", {}},
		{"Xft.dpi:\t-192\n", {}},
		{"Xft.dpi:\t10\n", {}},
		{"Xft.dpi:\tnan\n", {}},
		{"Xft.dpi:\tinf\n", {}},
		{"Xft.dpi:\t\n", {}},
		{"Xft.dpi\t192\n", {}},
		{"Xft.dpix:\t192\n", {}},
		{"*dpi:\t192\n", {}},
		{"", {}},
	};
	for (const TextCase& c : cases)
		EXPECT_EQ(ScaleFromResources(c.text), c.scale) << '"' << c.text << '"';
	EXPECT_EQ(ScaleFromResources(nullptr), std::nullopt);
}

// An _XSETTINGS_SETTINGS property, written in either byte order.
class Settings
{
public:
	explicit Settings(bool big) : fBig(big)
	{
		fBytes = {uint8(big ? 1 : 0), 0, 0, 0};
		Card32(7);
		// The count sits at offset 8, after the byte-order word and the serial. Its place is kept
		// as an offset because the vector may move as it grows.
		fCountAt = fBytes.size();
		Card32(0);
	}

	Settings& Integer(const std::string& name, int32 value)
	{
		Head(0, name);
		Card32(uint32(value));
		return *this;
	}
	Settings& String(const std::string& name, const std::string& value)
	{
		Head(1, name);
		Card32(uint32(value.size()));
		Padded(value);
		return *this;
	}
	Settings& Color(const std::string& name)
	{
		Head(2, name);
		for (int i = 0; i < 8; i++)
			fBytes.push_back(0xee);
		return *this;
	}
	const std::vector<uint8>& Bytes() const { return fBytes; }

private:
	void Head(uint8 type, const std::string& name)
	{
		// The count is rewritten with each setting, so the bytes are complete after any call in a
		// chain. For a count of 2 it reads 00 00 00 02 in big-endian order and 02 00 00 00 in
		// little-endian.
		fCount++;
		for (int i = 0; i < 4; i++)
			fBytes[fCountAt + size_t(i)] = uint8(fCount >> (fBig ? 8 * (3 - i) : 8 * i));
		fBytes.push_back(type);
		fBytes.push_back(0);
		Card16(uint16(name.size()));
		Padded(name);
		Card32(3);
	}
	void Card16(uint16 v)
	{
		for (int i = 0; i < 2; i++)
			fBytes.push_back(uint8(v >> (fBig ? 8 * (1 - i) : 8 * i)));
	}
	void Card32(uint32 v)
	{
		for (int i = 0; i < 4; i++)
			fBytes.push_back(uint8(v >> (fBig ? 8 * (3 - i) : 8 * i)));
	}
	void Padded(const std::string& text)
	{
		fBytes.insert(fBytes.end(), text.begin(), text.end());
		// Padding goes by the total size, which equals padding the text itself because each text
		// starts at a multiple of four.
		while (fBytes.size() % 4 != 0)
			fBytes.push_back(0);
	}

	bool fBig;
	std::vector<uint8> fBytes;
	size_t fCountAt = 0;
	uint32 fCount = 0;
};

std::optional<int32> Read(const std::vector<uint8>& bytes)
{
	return ScaleFromXSettings(bytes.data(), bytes.size());
}

TEST(DesktopScale, XSettingsScalingFactorInEitherByteOrder)
{
	for (bool big : {false, true}) {
		SCOPED_TRACE(big ? "big-endian" : "little-endian");
		Settings settings(big);
		// The wanted setting comes last, behind one of each kind, so the parser must step over
		// values of different lengths to reach it.
		settings.String("Net/ThemeName", "Adwaita")
			.Color("Gtk/Color")
			.Integer("Gdk/UnscaledDPI", 98304)
			.Integer("Gdk/WindowScalingFactor", 2);
		EXPECT_EQ(Read(settings.Bytes()), 2);
		EXPECT_EQ(Read(Settings(big).Integer("Gdk/WindowScalingFactor", 3).Bytes()), 3);
		EXPECT_EQ(Read(Settings(big).Integer("Gdk/WindowScalingFactor", 0).Bytes()), std::nullopt);
		EXPECT_EQ(Read(Settings(big).Integer("Gdk/WindowScalingFactor", -1).Bytes()), std::nullopt);
		EXPECT_EQ(Read(Settings(big).String("Gdk/WindowScalingFactor", "2").Bytes()), std::nullopt);
		EXPECT_EQ(Read(Settings(big).Integer("Xft/DPI", 2).Bytes()), std::nullopt);

		// Cut anywhere, the property says nothing, and nothing is read past its end.
		const std::vector<uint8>& whole = settings.Bytes();
		// The scale is the last four bytes, so even a cut of one byte damages it. Each cut gets
		// its own vector, which leaves the missing bytes out of the data.
		for (size_t size = 0; size < whole.size(); size++) {
			std::vector<uint8> cut(whole.begin(), whole.begin() + long(size));
			EXPECT_EQ(Read(cut), std::nullopt) << size;
		}
	}
	// A byte order other than 0 or 1, and a name longer than the data.
	std::vector<uint8> odd = Settings(false).Integer("Gdk/WindowScalingFactor", 2).Bytes();
	odd[0] = 2;
	EXPECT_EQ(Read(odd), std::nullopt);
	std::vector<uint8> longName = Settings(false).Integer("Gdk/WindowScalingFactor", 2).Bytes();
	// Bytes 14 and 15 are the name's length: 12 bytes of header, then the type and a pad byte. The
	// length becomes 65535, far past the end.
	longName[14] = 0xff;
	longName[15] = 0xff;
	EXPECT_EQ(Read(longName), std::nullopt);
	EXPECT_EQ(ScaleFromXSettings(nullptr, 0), std::nullopt);
}

struct ChoiceCase
{
	std::optional<int32> asked;
	int32 width;
	int32 height;
	int32 scale;
};

TEST(DesktopScale, ChoiceIsClampedToOneToFourAndToTheScreen)
{
	// A scale is lowered until the screen keeps enough units: 960x720 at 2 leaves 480x360 and
	// passes, 958 leaves 479 and falls to 1. Requests below one and screens without a size give 1.
	const ChoiceCase cases[] = {
		{{}, 1024, 768, 1},	 {2, 1024, 768, 2},	 {3, 1024, 768, 2},	  {1000, 1024, 768, 2},
		{2, 800, 600, 1},	 {4, 3840, 2160, 4}, {64, 3840, 2160, 4}, {3, 2560, 1600, 3},
		{4, 2560, 1440, 4},	 {2, 960, 720, 2},	 {2, 958, 720, 1},	  {2, 0, 0, 1},
		{-5, 3840, 2160, 1}, {0, 3840, 2160, 1}, {2, -1, 768, 1},
	};
	for (const ChoiceCase& c : cases)
		EXPECT_EQ(ChooseScale(c.asked, c.width, c.height), c.scale)
			<< c.asked.value_or(-1) << " on " << c.width << "x" << c.height;
}

TEST(DesktopScale, DeviceCoordinatesFloorToUnits)
{
	// Plain integer division would turn -1, 0 and 1 at scale 2 all into 0; flooring puts -1 in
	// unit -1, and -7 / 3 in unit -3.
	const int32 cases[][3] = {{0, 2, 0},   {1, 2, 0},	{2, 2, 1},	 {205, 2, 102},
							  {-1, 2, -1}, {-2, 2, -1}, {-3, 2, -2}, {7, 3, 2},
							  {-7, 3, -3}, {9, 1, 9},	{-9, 1, -9}};
	for (const auto& c : cases)
		EXPECT_EQ(ToUnits(c[0], c[1]), c[2]) << c[0] << " / " << c[1];
}

} // namespace
