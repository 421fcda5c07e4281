/*
 * Passes messages that a handler leaves alone down a chain of next handlers, and locks the looper
 * a handler belongs to. BLooper sets and clears that link.
 */
#include <Handler.h>
#include <Looper.h>

BHandler::BHandler(const char* name) : fName(name), fLooper(NULL), fNextHandler(NULL) {}

// A looper's own destructor has already cleared fLooper, so no call reaches it from here.
BHandler::~BHandler()
{
	if (fLooper != NULL)
		fLooper->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage* message)
{
	if (fNextHandler != NULL)
		fNextHandler->MessageReceived(message);
}

void BHandler::SetName(const char* name)
{
	fName = name;
}

void BHandler::SetNextHandler(BHandler* handler)
{
	if (handler == this)
		return;
	fNextHandler = handler;
}

bool BHandler::LockLooper()
{
	BLooper* looper = fLooper;
	if (looper == NULL || !looper->Lock())
		return false;
	// The handler may have moved to another looper while this one waited.
	if (fLooper != looper) {
		looper->Unlock();
		return false;
	}
	return true;
}

void BHandler::UnlockLooper()
{
	if (fLooper != NULL)
		fLooper->Unlock();
}
