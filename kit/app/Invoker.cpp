/*
 * Sends a message to a chosen handler or looper by posting it to the looper's queue. The invoker
 * owns its stored message and deletes it, but only points at its target.
 */
#include <Invoker.h>
#include <Looper.h>
#include <Message.h>

BInvoker::BInvoker() : fMessage(NULL), fHandler(NULL), fLooper(NULL) {}

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
	: fMessage(message), fHandler(NULL), fLooper(NULL)
{
	SetTarget(handler, looper);
}

BInvoker::~BInvoker()
{
	delete fMessage;
}

status_t BInvoker::SetMessage(BMessage* message)
{
	// Setting the same message again must not delete it and keep a dangling pointer.
	if (message == fMessage)
		return B_OK;
	delete fMessage;
	fMessage = message;
	return B_OK;
}

uint32 BInvoker::Command() const
{
	return fMessage ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
	if (handler != NULL && looper != NULL && handler->Looper() != looper)
		return B_BAD_VALUE;
	fHandler = const_cast<BHandler*>(handler);
	// With a handler given, the looper is not stored but asked of the handler at each use, so it
	// follows the handler to another window.
	fLooper = handler ? NULL : const_cast<BLooper*>(looper);
	return B_OK;
}

BHandler* BInvoker::Target(BLooper** looper) const
{
	if (looper != NULL)
		*looper = fHandler ? fHandler->Looper() : fLooper;
	return fHandler;
}

status_t BInvoker::Invoke(BMessage* message)
{
	if (message == NULL)
		message = fMessage;
	if (message == NULL)
		return B_BAD_VALUE;
	// The handler's looper is looked up now: a view may have joined a window since.
	BLooper* looper = fHandler ? fHandler->Looper() : fLooper;
	if (looper == NULL)
		return B_BAD_HANDLER;
	return looper->PostMessage(message, fHandler);
}
