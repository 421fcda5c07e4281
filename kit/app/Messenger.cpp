/*
 * Addresses a looper, and optionally one of its handlers, by the looper's token instead of a
 * pointer to it. The constructor turns the looper into its token once; validity checks, locking
 * and sending each look the state up again by that token, so they notice when it is no longer
 * found. The shared pointer from the lookup keeps the state alive for the rest of the call.
 */
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "app/LooperPrivate.h"

namespace {

int32 TokenOf(const BLooper* looper)
{
	std::shared_ptr<kit::LooperState> state = kit::FindLooperState(looper);
	return state ? state->token : -1;
}

} // namespace

BMessenger::BMessenger() : fLooperToken(-1), fHandler(NULL) {}

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
	: fLooperToken(-1), fHandler(NULL)
{
	status_t status = B_OK;
	if (handler != NULL) {
		if (handler->Looper() == NULL || (looper != NULL && handler->Looper() != looper))
			status = B_MISMATCHED_VALUES;
		else
			looper = handler->Looper();
	} else if (looper == NULL) {
		status = B_BAD_VALUE;
	}
	if (status == B_OK) {
		fLooperToken = TokenOf(looper);
		// A looper is its own preferred handler.
		fHandler = handler == looper ? NULL : const_cast<BHandler*>(handler);
		if (fLooperToken < 0)
			status = B_BAD_VALUE;
	}
	if (result != NULL)
		*result = status;
}

BMessenger::BMessenger(const BMessenger& other) = default;

BMessenger::~BMessenger() = default;

BMessenger& BMessenger::operator=(const BMessenger& other) = default;

bool BMessenger::operator==(const BMessenger& other) const
{
	return fLooperToken == other.fLooperToken && fHandler == other.fHandler;
}

bool BMessenger::IsValid() const
{
	return kit::FindLooperStateByToken(fLooperToken) != NULL;
}

BHandler* BMessenger::Target(BLooper** looper) const
{
	std::shared_ptr<kit::LooperState> state = kit::FindLooperStateByToken(fLooperToken);
	if (looper != NULL)
		*looper = state ? state->looper : NULL;
	// NULL also comes back for a live target that is the looper itself; the looper argument tells
	// the two apart.
	return state ? fHandler : NULL;
}

bool BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(kit::kInfiniteTimeout) == B_OK;
}

status_t BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	std::shared_ptr<kit::LooperState> state = kit::FindLooperStateByToken(fLooperToken);
	if (state == NULL)
		return B_BAD_VALUE;
	return kit::LockLooperState(*state, timeout);
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler* /*replyTo*/) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	std::shared_ptr<kit::LooperState> state = kit::FindLooperStateByToken(fLooperToken);
	if (state == NULL)
		return B_BAD_HANDLER;
	kit::QueuedMessage entry;
	// The queue gets its own copy, so the caller keeps ownership of the message and may change or
	// delete it afterwards.
	entry.message = std::make_unique<BMessage>(*message);
	entry.target = fHandler;
	if (kit::PostToLooperState(*state, std::move(entry)) != B_OK)
		return B_BAD_HANDLER;
	return B_OK;
}
