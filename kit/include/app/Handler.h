/*
 * Gives an object a name, a virtual hook for messages, a next handler and a link to its looper.
 */
#ifndef _HANDLER_H
#define _HANDLER_H

#include <String.h>
#include <SupportDefs.h>

class BLooper;
class BMessage;

class BHandler
{
public:
	BHandler(const char* name = NULL);
	virtual ~BHandler();

	virtual void MessageReceived(BMessage* message);

	BLooper* Looper() const { return fLooper; }
	const char* Name() const { return fName.String(); }
	void SetName(const char* name);

	BHandler* NextHandler() const { return fNextHandler; }
	void SetNextHandler(BHandler* handler);

	bool LockLooper();
	void UnlockLooper();

private:
	friend class BLooper;

	BString fName;
	/* Has no public setter; BLooper, a friend, can write it directly. */
	BLooper* fLooper;
	BHandler* fNextHandler;
};

#endif
