#ifndef QUELVA_URI_LIST_H
#define QUELVA_URI_LIST_H

#include <SupportDefs.h>

#include <string>
#include <string_view>
#include <vector>

// Past this many lines a dropped list is not read further.
constexpr int32 kUriListLimit = 10000;

// The local files a text/uri-list names, in its order: "file:" URIs with no
// host or "localhost", percent-decoded. Comments and other schemes are
// skipped, and so is a URI whose path is relative, holds a ".." or "."
// component, a NUL, or is not UTF-8 once decoded.
std::vector<std::string> FilePathsFromUriList(std::string_view list);

#endif
