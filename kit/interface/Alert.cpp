// BAlert: a dialog window centred on the screen with a text and up to three
// buttons. Choosing a button (click, Enter for the last, Escape for the first)
// reports it and deletes the alert. Any number may be open at once.
// Lacks: wrapping long lines, keyboard shortcuts for single buttons.

#include <Alert.h>

#include "host/Host.h"
#include "interface/AlertView.h"

#include <Invoker.h>
#include <Message.h>

#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

constexpr uint32 kAlertFlags =
	B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_CLOSABLE | B_NOT_MINIMIZABLE;

// Where a synchronous Go() waits. Shared, because the alert is gone by the
// time the waiting thread reads the answer.
struct Answer
{
	std::mutex lock;
	std::condition_variable given;
	bool done = false;
	int32 which = -1;

	void Give(int32 index)
	{
		std::lock_guard guard(lock);
		if (done)
			return;
		done = true;
		which = index;
		given.notify_all();
	}

	int32 Wait()
	{
		std::unique_lock guard(lock);
		given.wait(guard, [this] { return done; });
		return which;
	}
};

} // namespace

struct BAlert::Private
{
	std::unique_ptr<BInvoker> invoker;
	std::shared_ptr<Answer> answer = std::make_shared<Answer>();
};

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
			   const char* button2, button_width width, alert_type type)
	: BWindow(BRect(0, 0, 99, 49), title, B_MODAL_WINDOW, kAlertFlags),
	  fText(text != NULL ? text : ""), fType(type), fPrivate(new Private)
{
	for (const char* label : {button0, button1, button2}) {
		if (label != NULL)
			fButtons.emplace_back(label);
	}

	kit::AlertView* view = new kit::AlertView(fText.String(), fButtons, width, type);
	const BRect bounds = view->PreferredBounds();
	ResizeTo(bounds.Width(), bounds.Height());
	view->ResizeTo(bounds.Width(), bounds.Height());
	AddChild(view);

	const BRect screen = host::Display::Get().ScreenFrame();
	MoveTo(screen.left + std::floor((screen.Width() - bounds.Width()) / 2),
		   screen.top + std::floor((screen.Height() - bounds.Height()) / 2));
}

BAlert::~BAlert()
{
	// Closed without a choice (Command+W, or deleted unshown).
	fPrivate->answer->Give(-1);
	delete fPrivate;
}

int32 BAlert::Go()
{
	std::shared_ptr<Answer> answer = fPrivate->answer;
	Show();
	// From here on the alert may be deleted at any moment.
	return answer->Wait();
}

status_t BAlert::Go(BInvoker* invoker)
{
	fPrivate->invoker.reset(invoker);
	Show();
	return B_OK;
}

void BAlert::MessageReceived(BMessage* message)
{
	if (message->what != kit::kMsgAlertChosen) {
		BWindow::MessageReceived(message);
		return;
	}
	int32 which = -1;
	message->FindInt32("which", &which);
	BInvoker* invoker = fPrivate->invoker.get();
	if (invoker != NULL && invoker->Message() != NULL) {
		BMessage report(*invoker->Message());
		report.AddInt32("which", which);
		invoker->Invoke(&report);
	}
	fPrivate->answer->Give(which);
	Quit();
}

const char* BAlert::ButtonLabel(int32 index) const
{
	if (index < 0 || index >= CountButtons())
		return NULL;
	return fButtons[size_t(index)].String();
}
