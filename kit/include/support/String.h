/*
 * A thin layer over std::string that counts in int32 and takes C strings or other BStrings. The
 * setters, operator+= and the << insertions return the string itself, so calls can be chained.
 */
#ifndef _B_STRING_H
#define _B_STRING_H

#include <SupportDefs.h>

#include <string>

class BString
{
public:
	BString();
	BString(const char* string);
	BString(const char* string, int32 maxLength);
	BString(const BString& other);
	BString(BString&& other) noexcept;
	~BString();

	// The pointer holds only until the string is next changed or destroyed.
	const char* String() const { return fData.c_str(); }
	// Counts bytes, not characters, so a UTF-8 "é" counts as 2.
	int32 Length() const { return int32(fData.size()); }

	BString& operator=(const BString& other);
	BString& operator=(BString&& other) noexcept;
	BString& operator=(const char* string);
	BString& SetTo(const char* string, int32 maxLength);
	BString& Truncate(int32 newLength);
	BString& Remove(int32 from, int32 length);
	BString& Insert(const char* string, int32 position);

	BString& operator+=(const BString& other);
	BString& operator+=(const char* string);
	BString& operator+=(char c);
	BString& Append(const char* string, int32 length);

	// Formatting insertion; floats get exactly two decimals.
	BString& operator<<(const char* string);
	BString& operator<<(const BString& string);
	BString& operator<<(char c);
	BString& operator<<(int32 value);
	BString& operator<<(uint32 value);
	BString& operator<<(int64 value);
	BString& operator<<(float value);

	bool operator==(const BString& other) const { return fData == other.fData; }
	// NULL compares equal to an empty string.
	bool operator==(const char* other) const { return fData == (other ? other : ""); }
	bool operator!=(const BString& other) const { return fData != other.fData; }
	bool operator!=(const char* other) const { return !(*this == other); }
	// The index is not checked: Length() itself gives the terminating zero, while a negative index
	// becomes a huge size_t.
	char operator[](int32 index) const { return fData[size_t(index)]; }

	int32 FindFirst(char c) const;

private:
	std::string fData;
};

#endif
