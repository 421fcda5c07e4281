/*
 * Checks how FilePathsFromUriList turns the text of a URI list into local paths: a table of short
 * lists pins what is decoded, kept or dropped, and an overlong list pins the cut at kUriListLimit.
 */
#include "UriList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

// Lines stand or fall one by one: of the three under "..", the plain and the %2e%2e parent steps
// go, while ok..gpl stays, its dots being part of a name.
TEST(UriList, LocalFilesInTheirOrderAndNothingElse)
{
	const struct
	{
		const char* name;
		std::string list;
		// Empty where no line of the list may yield a path.
		Paths paths;
	} cases[] = {
		{"two files, CRLF",
		 "file:///home/a/one.gpl\r\nfile:///tmp/two.css\r\n",
		 {"/home/a/one.gpl", "/tmp/two.css"}},
		{"localhost, LF, no final new line",
		 "file://localhost/x.txt\nFILE://LocalHost/y.txt",
		 {"/x.txt", "/y.txt"}},
		{"percent-encoded", "file:///tmp/My%20Palette%C3%A9.gpl", {"/tmp/My Palette\xc3\xa9.gpl"}},
		{"comments and other schemes",
		 "# a comment\r\nhttp://example.org/a.gpl\r\nfile:/b.gpl\r\n",
		 {"/b.gpl"}},
		{"another host", "file://elsewhere/a.gpl", {}},
		{"..",
		 "file:///tmp/../etc/a.gpl\r\nfile:///tmp/%2e%2e/a.gpl\r\nfile:///tmp/ok..gpl",
		 {"/tmp/ok..gpl"}},
		{"a . component", "file:///tmp/./a.gpl", {}},
		{"a NUL", "file:///tmp/a%00.gpl", {}},
		{"invalid UTF-8", "file:///tmp/a%e9.gpl", {}},
		{"a bad escape", "file:///tmp/a%4.gpl\r\nfile:///tmp/a%", {}},
		{"relative", "file:a.gpl", {}},
		{"a query and a fragment", "file:///tmp/a.gpl?x#y", {"/tmp/a.gpl"}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(FilePathsFromUriList(c.list), c.paths) << c.name;
}

TEST(UriList, IsCutAtItsLimit)
{
	std::string list;
	// Numbered from 0, so the last path kept shows which end was cut.
	for (int32 i = 0; i < kUriListLimit + 5; i++)
		list += "file:///tmp/" + std::to_string(i) + ".gpl\r\n";
	const Paths paths = FilePathsFromUriList(list);
	// Stops here on a mismatch, as back() on an empty vector is undefined.
	ASSERT_EQ(paths.size(), size_t(kUriListLimit));
	EXPECT_EQ(paths.back(), "/tmp/" + std::to_string(kUriListLimit - 1) + ".gpl");
}

} // namespace
