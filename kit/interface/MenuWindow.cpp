// The window of an open menu.
// Implements: a borderless window at a screen point that grabs the input
// (the host does, for this window type), closing on a click outside, on
// Escape, on a choice or on request; the report of the choice after hiding;
// moving left or up as far as it must to stay on the screen.
// Lacks: scrolling a menu larger than the screen.

#include "interface/MenuWindow.h"

#include <Message.h>

#include "host/Host.h"
#include "interface/MenuView.h"
#include "interface/WindowPrivate.h"
#include "support/KitAssert.h"

#include <algorithm>

namespace kit {

namespace {

enum : uint32 { kMsgCloseMenu = '_kCM', kMsgQuitMenu = '_kQM' };

BRect FrameAt(BPoint where, BPoint size)
{
	const BRect screen = host::Display::Get().ScreenFrame();
	const float left = std::max(screen.left, std::min(where.x, screen.right - size.x));
	const float top = std::max(screen.top, std::min(where.y, screen.bottom - size.y));
	return BRect(left, top, left + size.x, top + size.y);
}

} // namespace

MenuWindow::MenuWindow(BMenu* menu, BPoint where, Finished finished)
	: BWindow(FrameAt(where, MenuView::PreferredSize(menu)), "menu", kMenuWindowType,
			  B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_CLOSABLE | B_NOT_MOVABLE),
	  fView(new MenuView(menu, MenuView::PreferredSize(menu))), fFinished(std::move(finished)),
	  fDone(false)
{
	AddChild(fView);
}

void MenuWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_MOUSE_DOWN) {
		BPoint where;
		if (message->FindPoint("screen_where", &where) == B_OK && !Frame().Contains(where)) {
			Finish(NULL);
			return;
		}
	}
	BWindow::DispatchMessage(message, handler);
}

void MenuWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
	case kMsgCloseMenu:
		Finish(NULL);
		break;
	case kMsgQuitMenu:
		Quit();
		break;
	default:
		BWindow::MessageReceived(message);
	}
}

void MenuWindow::Close()
{
	PostMessage(kMsgCloseMenu);
}

void MenuWindow::Finish(BMenuItem* chosen)
{
	KIT_ASSERT((!IsRunning() || Thread() == find_thread(NULL)) &&
			   "a menu finishes on its own thread");
	if (!Report(chosen))
		return;
	// Quit after this message, not inside the view's hook that is running.
	PostMessage(kMsgQuitMenu);
}

void MenuWindow::Quit()
{
	// Quit from outside (the application quitting) ends the menu too, so
	// whoever waits for it hears of it before the window is gone.
	Report(NULL);
	BWindow::Quit();
}

bool MenuWindow::Report(BMenuItem* chosen)
{
	if (fDone)
		return false;
	fDone = true;
	Hide();
	// Once reported, the menu may be deleted at any time.
	fView->Forget();
	fFinished(chosen);
	return true;
}

} // namespace kit
