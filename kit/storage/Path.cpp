// BPath: an absolute path held as a string. Relative paths are taken from the
// working directory; "." and ".." fold lexically and repeated slashes merge.
// Lacks: symbolic links are not resolved, and entries need not exist.

#include <Path.h>

#include "StorageErrors.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::string WorkingDirectory()
{
	std::vector<char> buffer(256);
	while (!getcwd(buffer.data(), buffer.size())) {
		if (errno != ERANGE)
			return std::string();
		buffer.resize(buffer.size() * 2);
	}
	return buffer.data();
}

// Folds an absolute path into its plain form: no empty, "." or ".." parts,
// no trailing slash. ".." above the root stays at the root.
std::string Normalized(std::string_view path)
{
	std::vector<std::string_view> parts;
	while (!path.empty()) {
		size_t slash = path.find('/');
		std::string_view part = path.substr(0, slash);
		path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
		if (part.empty() || part == ".")
			continue;
		if (part == "..") {
			if (!parts.empty())
				parts.pop_back();
			continue;
		}
		parts.push_back(part);
	}
	if (parts.empty())
		return "/";
	std::string result;
	for (std::string_view part : parts)
		result.append("/").append(part);
	return result;
}

} // namespace

BPath::BPath() : fStatus(B_NO_INIT) {}

BPath::BPath(const char* dir, const char* leaf, bool normalize) : fStatus(B_NO_INIT)
{
	SetTo(dir, leaf, normalize);
}

BPath::BPath(const BPath& other) : fPath(other.fPath), fStatus(other.fStatus) {}

BPath::~BPath() = default;

BPath& BPath::operator=(const BPath& other)
{
	fPath = other.fPath;
	fStatus = other.fStatus;
	return *this;
}

status_t BPath::SetTo(const char* path, const char* leaf, bool /*normalize*/)
{
	Unset();
	if (!path || !*path || (leaf && leaf[0] == '/'))
		return fStatus = B_BAD_VALUE;

	std::string full;
	if (path[0] != '/') {
		full = WorkingDirectory();
		if (full.empty())
			return fStatus = kit::StatusFromErrno(errno);
		full += '/';
	}
	full += path;
	if (leaf)
		full.append("/").append(leaf);
	// Always folded: without link resolution, normalizing costs nothing and
	// keeps Leaf() and GetParent() simple.
	fPath = Normalized(full).c_str();
	return fStatus = B_OK;
}

void BPath::Unset()
{
	fPath = "";
	fStatus = B_NO_INIT;
}

status_t BPath::Append(const char* path, bool normalize)
{
	if (fStatus != B_OK || !path || path[0] == '/')
		return B_BAD_VALUE;
	BPath appended(fPath.String(), path, normalize);
	if (appended.InitCheck() != B_OK)
		return appended.InitCheck();
	*this = appended;
	return B_OK;
}

const char* BPath::Path() const
{
	return fStatus == B_OK ? fPath.String() : NULL;
}

const char* BPath::Leaf() const
{
	if (fStatus != B_OK)
		return NULL;
	return std::strrchr(fPath.String(), '/') + 1;
}

status_t BPath::GetParent(BPath* parent) const
{
	if (!parent)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (fPath.Length() == 1)
		return B_ENTRY_NOT_FOUND;
	const char* path = fPath.String();
	int32 slash = int32(std::strrchr(path, '/') - path);
	BString directory(path, slash == 0 ? 1 : slash);
	return parent->SetTo(directory.String());
}
