// The clipboard as text: setting it, and reading it by a request that the
// host answers later, so a clipboard owner that never answers cannot hold up
// a window. A window keeps one request in flight; asking again replaces it.
// Keys typed while a request is in flight wait for its answer, and all input
// after them waits behind them, so that what is typed after a paste lands
// after the pasted text and the replay gives what the same input gives with
// no request in flight; a further paste key with nothing held goes ahead and
// replaces the request.

#include <ClipboardText.h>

#include "WindowState.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Window.h>

void set_clipboard_text(const char* text, int32 length)
{
	host::Display::Get().SetClipboard(text != NULL ? text : "", text != NULL ? length : 0);
}

void set_primary_selection_text(const char* text, int32 length)
{
	host::Display::Get().SetPrimary(text != NULL ? text : "", text != NULL ? length : 0);
}

namespace {

status_t Request(BHandler* handler, uint32 what, bool primary)
{
	BWindow* window = handler != NULL ? dynamic_cast<BWindow*>(handler->Looper()) : NULL;
	if (window == NULL)
		return B_BAD_VALUE;
	KIT_ASSERT(BWindow::Private::Of(window).HeldByCaller() &&
			   "clipboard requests need the window's lock");
	BWindow::Private::Of(window).RequestClipboard(handler, what, primary);
	return B_OK;
}

} // namespace

status_t request_clipboard_text(BHandler* handler, uint32 what)
{
	return Request(handler, what, false);
}

status_t request_primary_selection_text(BHandler* handler, uint32 what)
{
	return Request(handler, what, true);
}

void BWindow::Private::RequestClipboard(BHandler* target, uint32 what, bool primary)
{
	clipboardTarget = target;
	clipboardWhat = what;
	clipboardPrimary = primary;
	host::Display& display = host::Display::Get();
	if (host == NULL || (primary && !display.HasPrimary())) {
		// Never shown, or no such selection: nobody could answer.
		BMessage none(kit::kMsgClipboard);
		none.AddBool("primary", primary);
		window->PostMessage(&none);
		return;
	}
	clipboardAsked = true;
	if (primary)
		display.RequestPrimary(host.get());
	else
		display.RequestClipboard(host.get());
}

void BWindow::Private::OnClipboard(BMessage* message)
{
	// A late answer for the other selection, whose request this one replaced.
	bool primary = false;
	message->FindBool("primary", &primary);
	if (primary != clipboardPrimary)
		return;
	clipboardAsked = false;
	BHandler* target = clipboardTarget;
	clipboardTarget = NULL;
	if (target != NULL && target->Looper() == window) {
		BMessage answer(clipboardWhat);
		BString text;
		if (message->FindString("text", &text) == B_OK)
			answer.AddString("text", text);
		target->MessageReceived(&answer);
	}
	ReplayNext();
}

// Marks a held message on its way back through the queue.
const char* const kReplayedField = "_kit:replayed";

// A key typed while a request is in flight waits, and from then on every
// input waits behind it; pointer input and keys that type nothing go on
// until then, so a window with an owner that never answers still follows
// the mouse.
bool BWindow::Private::HoldInput(BMessage* message)
{
	const bool holding = !heldInput.empty() || replayQueued;
	if (!holding && !(clipboardAsked && IsTypedKey(message) && !IsPasteKey(message)))
		return false;
	heldInput.push_back(*message);
	return true;
}

void BWindow::Private::TakeInput(BMessage* message, void (Private::*handle)(BMessage*))
{
	const bool replayed = message->RemoveName(kReplayedField) == B_OK;
	if (!replayed && HoldInput(message))
		return;
	(this->*handle)(message);
	if (!replayed)
		return;
	replayQueued = false;
	ReplayNext();
}

// One at a time, each the current message again: what one posts (Command+A
// posts B_SELECT_ALL to the text view) runs before the next, as it would
// have with no request in flight. A paste among them waits for its own
// answer before the rest.
void BWindow::Private::ReplayNext()
{
	if (clipboardAsked || replayQueued || heldInput.empty())
		return;
	BMessage next = heldInput.front();
	heldInput.pop_front();
	next.AddBool(kReplayedField, true);
	replayQueued = true;
	window->PostMessage(&next);
}

bool BWindow::Private::IsTypedKey(const BMessage* message)
{
	const char* bytes = NULL;
	return message->what == B_KEY_DOWN && message->FindString("bytes", &bytes) == B_OK &&
		   bytes[0] != '\0';
}

bool BWindow::Private::IsPasteKey(const BMessage* message)
{
	int32 modifiers = 0;
	int32 key = 0;
	message->FindInt32("modifiers", &modifiers);
	message->FindInt32("raw_char", &key);
	return message->what == B_KEY_DOWN && (modifiers & B_COMMAND_KEY) != 0 &&
		   (key == 'v' || key == 'V');
}
