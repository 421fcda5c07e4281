// The clipboard as text: setting it, and reading it by a request that the
// host answers later, so a clipboard owner that never answers cannot hold up
// a window. A window keeps one request in flight; asking again replaces it.
// Keys typed while a request is in flight wait for its answer, so that what
// is typed after a paste lands after the pasted text; a further paste key
// goes ahead and replaces the request.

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

status_t request_clipboard_text(BHandler* handler, uint32 what)
{
	BWindow* window = handler != NULL ? dynamic_cast<BWindow*>(handler->Looper()) : NULL;
	if (window == NULL)
		return B_BAD_VALUE;
	KIT_ASSERT(BWindow::Private::Of(window).HeldByCaller() &&
			   "clipboard requests need the window's lock");
	BWindow::Private::Of(window).RequestClipboard(handler, what);
	return B_OK;
}

void BWindow::Private::RequestClipboard(BHandler* target, uint32 what)
{
	clipboardTarget = target;
	clipboardWhat = what;
	if (host == NULL) {
		// Never shown: nobody could answer.
		window->PostMessage(kit::kMsgClipboard);
		return;
	}
	clipboardAsked = true;
	host::Display::Get().RequestClipboard(host.get());
}

void BWindow::Private::OnClipboard(BMessage* message)
{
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
	ReplayKeys();
}

bool BWindow::Private::DeferKey(BMessage* message)
{
	if (!clipboardAsked || IsPasteKey(message))
		return false;
	deferredKeys.push_back(*message);
	return true;
}

// Back into the queue in their order, each to be the current message again.
// Keys that came after them are queued behind, as they waited too.
void BWindow::Private::ReplayKeys()
{
	std::vector<BMessage> keys;
	keys.swap(deferredKeys);
	for (BMessage& key : keys)
		window->PostMessage(&key);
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
