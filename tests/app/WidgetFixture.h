#ifndef QUELVA_TESTS_WIDGET_FIXTURE_H
#define QUELVA_TESTS_WIDGET_FIXTURE_H

// A plain window on the headless host with a gray background view, for
// putting one widget at a time under test. The window runs closures in its
// own thread, as a hook would be run, and records the slider reports it gets.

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
#include <ostream>
#include <thread>
#include <vector>

constexpr uint32 kMsgReport = '_clr';
constexpr uint32 kMsgRun = 'run_';

inline constexpr rgb_color Rgb(uint8 r, uint8 g, uint8 b)
{
	return {r, g, b, 255};
}

// Pixels carry no alpha, so they compare on red, green and blue.
struct SameRgbAs
{
	rgb_color expected;
};

inline bool operator==(rgb_color actual, SameRgbAs want)
{
	return actual.red == want.expected.red && actual.green == want.expected.green &&
		   actual.blue == want.expected.blue;
}

inline std::ostream& operator<<(std::ostream& out, const rgb_color& c)
{
	return out << '{' << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << '}';
}

inline std::ostream& operator<<(std::ostream& out, const SameRgbAs& c)
{
	return out << c.expected;
}

class WidgetWindow : public BWindow
{
public:
	WidgetWindow() : BWindow(BRect(100, 100, 499, 199), "widgets", B_TITLED_WINDOW, B_NOT_RESIZABLE)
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
		if (message->what == kMsgReport) {
			int32 value = -1;
			message->FindInt32("be:value", &value);
			std::lock_guard lock(fReportLock);
			fReports.push_back(value);
			return;
		}
		BWindow::MessageReceived(message);
	}

	std::vector<int32> Reports()
	{
		std::lock_guard lock(fReportLock);
		return fReports;
	}

private:
	std::mutex fReportLock;
	std::vector<int32> fReports;
};

class WidgetFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::promise<WidgetWindow*> built;
		std::future<WidgetWindow*> ready = built.get_future();
		std::promise<void> ended;
		fAppEnded = ended.get_future();
		fAppThread = std::thread([&built, ended = std::move(ended)]() mutable {
			{
				BApplication app("application/x-vnd.pxn-QuelvaWidgetTests");
				WidgetWindow* window = new WidgetWindow();
				built.set_value(window);
				app.Run();
			}
			ended.set_value();
		});
		win = WaitBounded(ready, "building the test window");
		background = new BView(BRect(0, 0, 399, 99), "", B_FOLLOW_NONE, B_WILL_DRAW);
		background->SetViewColor(216, 216, 216);
		win->Lock();
		win->AddChild(background);
		win->Show();
		win->Unlock();
		Sync();
	}

	void TearDown() override
	{
		// The pointer is the process's: leave no button held for the next test.
		host::headless::SetPointer(BPoint(0, 0), 0);
		be_app->PostMessage(B_QUIT_REQUESTED);
		WaitBounded(fAppEnded, "the application's loop ending");
		fAppThread.join();
	}

	void Sync() { host::headless::Sync(); }

	// Runs `work` in the window's thread, then waits until what it drew is shown.
	void InWindow(std::function<void()> work)
	{
		BMessage message(kMsgRun);
		message.AddPointer("work", &work);
		win->PostMessage(&message);
		Sync();
	}

	// What the screen shows at a point of the view.
	rgb_color Pixel(const BView* view, int32 x, int32 y)
	{
		win->Lock();
		const BPoint p = win->ConvertFromScreen(view->ConvertToScreen(BPoint(x, y)));
		win->Unlock();
		return host::headless::PixelAt(win, int32(p.x), int32(p.y));
	}

	BPoint OnScreen(const BView* view, float x, float y)
	{
		win->Lock();
		const BPoint p = view->ConvertToScreen(BPoint(x, y));
		win->Unlock();
		return p;
	}

	WidgetWindow* win = nullptr;
	BView* background = nullptr;

private:
	std::thread fAppThread;
	std::future<void> fAppEnded;
};

#endif
