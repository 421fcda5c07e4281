/*
 * Implements the string class as a thin layer over the std::string in fData, with lengths and
 * positions counted in bytes, not characters. Null text counts as empty. The stream operators turn
 * their value into text and hand it to operator+=, so they all append.
 */
#include <String.h>

#include <cstdio>
#include <cstring>

namespace {

// Bytes of `string` up to `maxLength` or its NUL, whichever comes first.
size_t BoundedLength(const char* string, int32 maxLength)
{
	// A negative length must stop here, since the cast to size_t would make it huge.
	if (string == NULL || maxLength <= 0)
		return 0;
	// For "abc", a limit of 10 gives 3 and a limit of 2 gives 2.
	const void* end = memchr(string, '\0', size_t(maxLength));
	return end ? size_t(static_cast<const char*>(end) - string) : size_t(maxLength);
}

} // namespace

BString::BString() = default;

BString::BString(const char* string) : fData(string ? string : "") {}

BString::BString(const char* string, int32 maxLength)
	: fData(string ? string : "", BoundedLength(string, maxLength))
{
}

BString::BString(const BString& other) = default;

BString::BString(BString&& other) noexcept = default;

BString::~BString() = default;

BString& BString::operator=(const BString& other) = default;

BString& BString::operator=(BString&& other) noexcept = default;

BString& BString::operator=(const char* string)
{
	fData = string ? string : "";
	return *this;
}

BString& BString::SetTo(const char* string, int32 maxLength)
{
	fData.assign(string ? string : "", BoundedLength(string, maxLength));
	return *this;
}

BString& BString::Truncate(int32 newLength)
{
	if (newLength < 0)
		newLength = 0;
	// Only ever shortens: resize to a larger size would pad the string with NULs.
	if (size_t(newLength) < fData.size())
		fData.resize(size_t(newLength));
	return *this;
}

BString& BString::Remove(int32 from, int32 length)
{
	if (from < 0 || length <= 0 || from >= Length())
		return *this;
	// erase stops at the end of the string, so removing 100 bytes from position 3 of "abcdef"
	// leaves "abc".
	fData.erase(size_t(from), size_t(length));
	return *this;
}

BString& BString::Insert(const char* string, int32 position)
{
	// A position equal to the length is allowed and appends; beyond it std::string::insert would
	// throw.
	if (string == NULL || position < 0 || position > Length())
		return *this;
	fData.insert(size_t(position), string);
	return *this;
}

BString& BString::operator+=(const BString& other)
{
	fData += other.fData;
	return *this;
}

BString& BString::operator+=(const char* string)
{
	if (string != NULL)
		fData += string;
	return *this;
}

BString& BString::operator+=(char c)
{
	fData += c;
	return *this;
}

BString& BString::Append(const char* string, int32 length)
{
	fData.append(string ? string : "", BoundedLength(string, length));
	return *this;
}

BString& BString::operator<<(const char* string)
{
	return *this += string;
}

BString& BString::operator<<(const BString& string)
{
	return *this += string;
}

BString& BString::operator<<(char c)
{
	return *this += c;
}

BString& BString::operator<<(int32 value)
{
	// The longest value, "-2147483648", takes 11 characters and the NUL.
	char buffer[16];
	snprintf(buffer, sizeof(buffer), "%d", int(value));
	return *this += buffer;
}

BString& BString::operator<<(uint32 value)
{
	char buffer[16];
	snprintf(buffer, sizeof(buffer), "%u", unsigned(value));
	return *this += buffer;
}

BString& BString::operator<<(int64 value)
{
	// The longest value, the smallest int64, takes 20 characters and the NUL.
	char buffer[24];
	snprintf(buffer, sizeof(buffer), "%lld", static_cast<long long>(value));
	return *this += buffer;
}

BString& BString::operator<<(float value)
{
	// Large floats need up to 39 digits before the point.
	char buffer[64];
	snprintf(buffer, sizeof(buffer), "%.2f", double(value));
	return *this += buffer;
}

int32 BString::FindFirst(char c) const
{
	size_t at = fData.find(c);
	return at == std::string::npos ? B_ERROR : int32(at);
}
