/*
 * Declares a path value built from a directory and an optional leaf, kept as one string with a
 * status beside it. Constructors return no error, so callers ask InitCheck().
 */
#ifndef _PATH_H
#define _PATH_H

#include <String.h>
#include <SupportDefs.h>

class BPath
{
public:
	BPath();
	BPath(const char* dir, const char* leaf = NULL, bool normalize = false);
	BPath(const BPath& other);
	~BPath();

	BPath& operator=(const BPath& other);

	status_t InitCheck() const { return fStatus; }
	status_t SetTo(const char* path, const char* leaf = NULL, bool normalize = false);
	void Unset();
	// Adds a relative leaf; normalizing folds "." and ".." and repeated slashes.
	status_t Append(const char* path, bool normalize = false);
	const char* Path() const;
	const char* Leaf() const;
	status_t GetParent(BPath* path) const;

private:
	BString fPath;
	status_t fStatus;
};

#endif
