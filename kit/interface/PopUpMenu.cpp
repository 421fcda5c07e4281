// A menu opened at a screen point.
// Implements: Go, waiting for the choice or returning at once; one open
// window at a time, a Go while open closing the one before; Close; reopening
// after it closed.
// Lacks: openAnyway (a menu here always stays open until a choice or a
// dismissal), label-from-marked and radio behaviour.

#include <PopUpMenu.h>

#include <MenuItem.h>

#include "interface/MenuWindow.h"

#include <condition_variable>
#include <mutex>

struct BPopUpMenu::Private
{
	std::mutex lock;
	std::condition_variable closed;
	kit::MenuWindow* window = NULL; // while open
	BMenuItem* chosen = NULL;		// of the last time it was open
	uint64 closings = 0;
};

BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool labelFromMarked, menu_layout layout)
	: BMenu(name, layout), fPrivate(new Private)
{
	SetRadioMode(radioMode);
	SetLabelFromMarked(labelFromMarked);
}

BPopUpMenu::~BPopUpMenu()
{
	// The open window draws our items: it must be gone before they are.
	std::unique_lock lock(fPrivate->lock);
	if (fPrivate->window != NULL)
		fPrivate->window->Close();
	fPrivate->closed.wait(lock, [this] { return fPrivate->window == NULL; });
	lock.unlock();
	delete fPrivate;
}

BMenuItem* BPopUpMenu::Go(BPoint where, bool deliversMessage, bool, bool async)
{
	Private& state = *fPrivate;
	std::unique_lock lock(state.lock);
	// The open menu gives way, also one that has hidden and not yet told
	// whoever waits for it: its window is gone from the screen already.
	if (state.window != NULL) {
		state.window->Close();
		state.closed.wait(lock, [&state] { return state.window == NULL; });
	}
	const uint64 closing = state.closings;
	// Runs in the menu's thread once the window has hidden.
	auto finished = [&state, deliversMessage](BMenuItem* chosen) {
		if (chosen != NULL && deliversMessage)
			chosen->Invoke();
		std::lock_guard guard(state.lock);
		state.window = NULL;
		state.chosen = chosen;
		state.closings++;
		state.closed.notify_all();
	};
	state.window = new kit::MenuWindow(this, where, finished);
	state.window->Show();
	if (async)
		return NULL;
	state.closed.wait(lock, [&state, closing] { return state.closings != closing; });
	return state.chosen;
}

bool BPopUpMenu::IsOpen() const
{
	std::lock_guard lock(fPrivate->lock);
	return fPrivate->window != NULL;
}

void BPopUpMenu::Close()
{
	std::lock_guard lock(fPrivate->lock);
	if (fPrivate->window != NULL)
		fPrivate->window->Close();
}
