// text/uri-list as file managers drop it: CRLF-separated URIs, # comments.
#include "UriList.h"

#include "HexDigit.h"
#include "Utf8Text.h"

namespace {

// Only text is folded to lower case, so start must be given in lower case: "FILE:" matches
// "file:", but nothing matches a start of "File:".
bool StartsWithNoCase(std::string_view text, std::string_view start)
{
	if (text.size() < start.size())
		return false;
	for (size_t i = 0; i < start.size(); i++) {
		char c = text[i];
		if (c >= 'A' && c <= 'Z')
			c = char(c - 'A' + 'a');
		if (c != start[i])
			return false;
	}
	return true;
}

bool EqualsNoCase(std::string_view text, std::string_view other)
{
	return text.size() == other.size() && StartsWithNoCase(text, other);
}

bool Decode(std::string_view encoded, std::string* decoded)
{
	for (size_t i = 0; i < encoded.size(); i++) {
		if (encoded[i] != '%') {
			decoded->push_back(encoded[i]);
			continue;
		}
		// An escape needs three characters, so a "%4" at the end fails. On failure, decoded keeps
		// what was appended so far.
		if (encoded.size() - i < 3)
			return false;
		const int32 high = HexDigitValue(encoded[i + 1]);
		const int32 low = HexDigitValue(encoded[i + 2]);
		if (high < 0 || low < 0)
			return false;
		// "%2F" gives 2 << 4 | 15 = 47, a slash.
		decoded->push_back(char(high << 4 | low));
		i += 2;
	}
	return true;
}

// Every component a name: no "." or "..", which a path from a drop has no use for.
bool IsPlainPath(std::string_view path)
{
	if (path.empty() || path[0] != '/')
		return false;
	size_t start = 1;
	// Equality lets a trailing slash end in one empty part, which is accepted, as doubled slashes
	// are. In "/a/.." the parts are "a" and "..", and the second refuses the path.
	while (start <= path.size()) {
		size_t end = path.find('/', start);
		if (end == std::string_view::npos)
			end = path.size();
		const std::string_view part = path.substr(start, end - start);
		if (part == "." || part == "..")
			return false;
		start = end + 1;
	}
	return true;
}

bool PathOf(std::string_view uri, std::string* path)
{
	if (!StartsWithNoCase(uri, "file:"))
		return false;
	std::string_view rest = uri.substr(5);
	if (rest.substr(0, 2) == "//") {
		rest.remove_prefix(2);
		const size_t slash = rest.find('/');
		if (slash == std::string_view::npos)
			return false;
		const std::string_view host = rest.substr(0, slash);
		if (!host.empty() && !EqualsNoCase(host, "localhost"))
			return false;
		rest.remove_prefix(slash);
	}
	// A query or a fragment is no part of a file's name.
	rest = rest.substr(0, rest.find_first_of("?#"));
	std::string decoded;
	// The checks run on the decoded text, so "%2e%2e" is refused as ".." and "%00" as a NUL. The
	// query was cut while still encoded, so a "%23" in a name survives as "#".
	if (!Decode(rest, &decoded) || decoded.find('\0') != std::string::npos || !IsUtf8(decoded) ||
		!IsPlainPath(decoded))
		return false;
	*path = std::move(decoded);
	return true;
}

} // namespace

std::vector<std::string> FilePathsFromUriList(std::string_view list)
{
	std::vector<std::string> paths;
	int32 lines = 0;
	while (!list.empty() && lines < kUriListLimit) {
		const size_t end = list.find('\n');
		std::string_view line = list.substr(0, end);
		list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
		// Blank lines, comments and refused URIs count too, so the limit bounds the work and not
		// just the result.
		lines++;
		// The NUL is stripped because a sender may count the string's terminator in the data size.
		while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\0'))
			line.remove_suffix(1);
		if (line.empty() || line[0] == '#')
			continue;
		std::string path;
		if (PathOf(line, &path))
			paths.push_back(std::move(path));
	}
	return paths;
}
