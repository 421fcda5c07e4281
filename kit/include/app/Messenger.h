#ifndef _MESSENGER_H
#define _MESSENGER_H

#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

// A handle on a handler in a looper that stays safe after the looper is gone:
// it names the looper by a token that is never reused, not by its address.
class BMessenger
{
public:
	BMessenger();
	BMessenger(const BHandler* handler, const BLooper* looper = NULL, status_t* result = NULL);
	BMessenger(const BMessenger& other);
	~BMessenger();

	BMessenger& operator=(const BMessenger& other);
	bool operator==(const BMessenger& other) const;

	bool IsValid() const;
	// The handler, and its looper, while the looper lives; NULL otherwise.
	BHandler* Target(BLooper** looper) const;
	// Locks the looper if it still lives; false otherwise.
	bool LockTarget() const;
	status_t LockTargetWithTimeout(bigtime_t timeout) const;

	status_t SendMessage(uint32 command, BHandler* replyTo = NULL) const;
	status_t SendMessage(BMessage* message, BHandler* replyTo = NULL) const;

private:
	int32 fLooperToken;
	BHandler* fHandler;
};

#endif
