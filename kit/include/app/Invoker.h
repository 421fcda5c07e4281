#ifndef _INVOKER_H
#define _INVOKER_H

#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class BInvoker
{
public:
	BInvoker();
	BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = NULL);
	virtual ~BInvoker();

	// Takes the message over.
	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const { return fMessage; }
	uint32 Command() const;

	virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = NULL);
	BHandler* Target(BLooper** looper = NULL) const;
	bool IsTargetLocal() const { return true; }

	// Posts a copy of the message (the model message when NULL) to the target.
	virtual status_t Invoke(BMessage* message = NULL);

private:
	BMessage* fMessage;
	BHandler* fHandler;
	BLooper* fLooper;
};

#endif
