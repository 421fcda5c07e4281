#ifndef QUELVA_TESTS_KIT_FIXTURE_H
#define QUELVA_TESTS_KIT_FIXTURE_H

// A running application with one plain window on the headless host, for the
// kit's own widgets. The window runs closures in its thread, as a hook would
// be run, and keeps a copy of every other message that reaches it.

#include "BoundedWait.h"
#include "host/headless/HeadlessHost.h"

#include <Application.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace kittest {

constexpr uint32 kMsgRun = 'run_';

class RecordingWindow : public BWindow
{
public:
	RecordingWindow() : BWindow(BRect(100, 100, 399, 249), "kit", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kMsgRun) {
			void* work = NULL;
			if (message->FindPointer("work", &work) == B_OK)
				(*static_cast<std::function<void()>*>(work))();
			return;
		}
		std::lock_guard lock(fLock);
		fReceived.push_back(*message);
	}

	// The recorded messages with that code, oldest first.
	std::vector<BMessage> Received(uint32 what)
	{
		std::lock_guard lock(fLock);
		std::vector<BMessage> found;
		for (const BMessage& m : fReceived) {
			if (m.what == what)
				found.push_back(m);
		}
		return found;
	}

private:
	std::mutex fLock;
	std::vector<BMessage> fReceived;
};

class KitFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::promise<RecordingWindow*> built;
		std::future<RecordingWindow*> ready = built.get_future();
		fEnded = fEndedPromise.get_future();
		fAppThread = std::thread([this, &built] {
			BApplication app("application/x-vnd.pxn-QuelvaKitTests");
			built.set_value(new RecordingWindow());
			app.Run();
			fEndedPromise.set_value();
		});
		win = WaitBounded(ready, "the test window's creation");
		win->Lock();
		win->Show();
		win->Unlock();
		Sync();
	}

	void TearDown() override
	{
		// The pointer is the process's: leave no button held for the next test.
		host::headless::SetPointer(BPoint(0, 0), 0);
		QuitApp();
	}

	// Ends the application and with it every window; once only.
	void QuitApp()
	{
		if (!fAppThread.joinable())
			return;
		be_app->PostMessage(B_QUIT_REQUESTED);
		WaitBounded(fEnded, "the application's end");
		fAppThread.join();
	}

	static void Sync() { host::headless::Sync(); }

	// Runs `work` in the window's thread and waits until it is shown.
	void InWindow(std::function<void()> work)
	{
		BMessage message(kMsgRun);
		message.AddPointer("work", &work);
		win->PostMessage(&message);
		Sync();
	}

	void Key(const char* bytes, uint32 modifiers = 0)
	{
		host::headless::Inject(host::headless::KeyDown(bytes, modifiers));
		Sync();
	}

	void Click(BPoint screen, int32 clicks = 1)
	{
		host::headless::Inject(host::headless::MouseDown(screen, B_PRIMARY_MOUSE_BUTTON, clicks));
		host::headless::Inject(host::headless::MouseUp(screen));
		Sync();
	}

	BPoint OnScreen(const BView* view, BPoint where)
	{
		win->Lock();
		const BPoint p = view->ConvertToScreen(where);
		win->Unlock();
		return p;
	}

	RecordingWindow* win = nullptr;

private:
	std::thread fAppThread;
	std::promise<void> fEndedPromise;
	std::future<void> fEnded;
};

} // namespace kittest

#endif
