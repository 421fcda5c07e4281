#ifndef KIT_MENU_WINDOW_H
#define KIT_MENU_WINDOW_H

#include <Window.h>

#include <functional>

class BMenu;
class BMenuItem;

namespace kit {

class MenuView;

// The window an open menu is shown in. It ends once: by a choice, by Escape,
// by a click outside it or by Close(); then it hides, reports the chosen item
// (or NULL) and quits.
class MenuWindow : public BWindow
{
public:
	using Finished = std::function<void(BMenuItem* chosen)>;

	MenuWindow(BMenu* menu, BPoint where, Finished finished);

	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void MessageReceived(BMessage* message) override;

	// Any thread.
	void Close();
	// The window's thread.
	void Finish(BMenuItem* chosen);
	// Also when the application quits the window: the menu ends with no choice.
	void Quit() override;

private:
	// Hides the window and reports the choice, once; false when already done.
	bool Report(BMenuItem* chosen);

	MenuView* fView;
	Finished fFinished;
	bool fDone;
};

} // namespace kit

#endif
