// Palettes as text, in the forms other programs write them: GIMP palettes,
// CSS custom properties and plain lists of colors.
#include "PaletteText.h"

#include "ColorTextParser.h"
#include "Utf8Text.h"

#include <cstdio>
#include <string_view>

namespace {

bool IsSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text)
{
	while (!text.empty() && IsSpace(text.front()))
		text.remove_prefix(1);
	while (!text.empty() && IsSpace(text.back()))
		text.remove_suffix(1);
	return text;
}

bool StartsWith(std::string_view text, std::string_view start)
{
	return text.substr(0, start.size()) == start;
}

// The colors read so far; past the limit they are checked and not kept.
class Entries
{
public:
	explicit Entries(int32 limit) : fLimit(limit) {}

	bool Add(std::string_view text)
	{
		rgb_color color = {};
		if (!ParseColorTextWithAlpha(text.data(), int32(text.size()), &color))
			return false;
		Keep(color);
		return true;
	}

	void Keep(rgb_color color)
	{
		fCount++;
		if (int32(fColors.size()) < fLimit)
			fColors.push_back(color);
	}

	int32 Count() const { return fCount; }
	std::vector<rgb_color>& Colors() { return fColors; }

private:
	int32 fLimit;
	int32 fCount = 0;
	std::vector<rgb_color> fColors;
};

// 0..255 in decimal, then white space or the end.
bool ReadChannel(std::string_view* text, uint8* channel)
{
	std::string_view rest = *text;
	int32 value = 0;
	size_t digits = 0;
	while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 3)
		value = value * 10 + (rest[digits++] - '0');
	if (digits == 0 || value > 255 || (digits < rest.size() && !IsSpace(rest[digits])))
		return false;
	*channel = uint8(value);
	*text = Trim(rest.substr(digits));
	return true;
}

// After the "GIMP Palette" line: headers, comments, and "R G B name" rows.
bool ReadGimpPalette(std::string_view text, Entries* entries)
{
	while (!text.empty()) {
		const size_t end = text.find('\n');
		std::string_view line = Trim(text.substr(0, end));
		text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
		if (line.empty() || line[0] == '#' || StartsWith(line, "Name:") ||
			StartsWith(line, "Columns:"))
			continue;
		rgb_color color = {0, 0, 0, 255};
		if (!ReadChannel(&line, &color.red) || !ReadChannel(&line, &color.green))
			return false;
		// The third is followed by the name, if any.
		const size_t nameAt = line.find_first_of(" \t");
		std::string_view blue = line.substr(0, nameAt);
		if (!ReadChannel(&blue, &color.blue))
			return false;
		entries->Keep(color);
	}
	return true;
}

// The text without its /* comments */; false for one left open.
bool StripComments(std::string_view text, std::string* out)
{
	for (;;) {
		const size_t open = text.find("/*");
		out->append(text.substr(0, open));
		if (open == std::string_view::npos)
			return true;
		const size_t close = text.find("*/", open + 2);
		if (close == std::string_view::npos)
			return false;
		// A comment separates what is on either side of it.
		out->push_back(' ');
		text.remove_prefix(close + 2);
	}
}

// Custom properties, bare or in rule blocks; any other declaration is no entry.
bool ReadCustomProperties(std::string_view text, Entries* entries)
{
	std::string stripped;
	if (!StripComments(text, &stripped))
		return false;
	std::string_view rest = stripped;
	for (;;) {
		rest = Trim(rest);
		if (rest.empty())
			return true;
		if (rest[0] == '}') {
			rest.remove_prefix(1);
			continue;
		}
		if (!StartsWith(rest, "--")) {
			// A selector, up to the block it opens.
			const size_t brace = rest.find_first_of("{;}");
			if (brace == std::string_view::npos || rest[brace] != '{')
				return false;
			rest.remove_prefix(brace + 1);
			continue;
		}
		const size_t colon = rest.find(':');
		const size_t end = rest.find_first_of(";}");
		if (colon == std::string_view::npos || (end != std::string_view::npos && end < colon))
			return false;
		const std::string_view name = Trim(rest.substr(2, colon - 2));
		if (name.empty() || name.find_first_of(" \t\n\r{") != std::string_view::npos)
			return false;
		const std::string_view value =
			rest.substr(colon + 1, end == std::string_view::npos ? end : end - colon - 1);
		if (!entries->Add(Trim(value)))
			return false;
		rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
		if (!rest.empty() && rest[0] == ';')
			rest.remove_prefix(1);
	}
}

// Separators inside parentheses belong to the color: "rgb(1, 2, 3)".
bool ReadList(std::string_view text, Entries* entries)
{
	int32 depth = 0;
	size_t start = 0;
	for (size_t i = 0; i <= text.size(); i++) {
		const bool end = i == text.size();
		const char c = end ? ',' : text[i];
		if (c == '(')
			depth++;
		else if (c == ')' && depth > 0)
			depth--;
		if (!end && (depth > 0 || (!IsSpace(c) && c != ',')))
			continue;
		if (i > start && !entries->Add(text.substr(start, i - start)))
			return false;
		start = i + 1;
	}
	return true;
}

bool IsGimpPalette(std::string_view text)
{
	return Trim(text.substr(0, text.find('\n'))) == "GIMP Palette";
}

bool IsCss(std::string_view text)
{
	return text.find("--") != std::string_view::npos || text.find('{') != std::string_view::npos ||
		   text.find("/*") != std::string_view::npos;
}

} // namespace

std::string WritePaletteText(const rgb_color* colors, int32 count)
{
	std::string text = "GIMP Palette\nName: Quelva\nColumns: " + std::to_string(count) + "\n#\n";
	for (int32 i = 0; i < count; i++) {
		char row[48];
		snprintf(row, sizeof(row), "%3d %3d %3d\tWell %d\n", colors[i].red, colors[i].green,
				 colors[i].blue, int(i + 1));
		text += row;
	}
	return text;
}

bool ParsePaletteText(const char* text, int32 length, int32 limit, std::vector<rgb_color>* colors)
{
	if (text == NULL || length < 0 || length > kPaletteTextLimit)
		return false;
	std::string_view whole(text, size_t(length));
	while (!whole.empty() && whole.back() == '\0')
		whole.remove_suffix(1);
	if (whole.find('\0') != std::string_view::npos || !IsUtf8(whole))
		return false;
	// A byte order mark, as some editors save.
	if (StartsWith(whole, "\xEF\xBB\xBF"))
		whole.remove_prefix(3);

	Entries entries(limit);
	bool read = false;
	if (IsGimpPalette(whole)) {
		const size_t rows = whole.find('\n');
		read = rows != std::string_view::npos && ReadGimpPalette(whole.substr(rows + 1), &entries);
	} else if (IsCss(whole))
		read = ReadCustomProperties(whole, &entries);
	else
		read = ReadList(whole, &entries);
	if (!read || entries.Count() == 0)
		return false;
	colors->swap(entries.Colors());
	return true;
}
