// The kit's invariant checks end the process in debug builds, each with its
// reason; release builds leave them out.

#include "KitFixture.h"
#include "gfx/Painter.h"
#include "gfx/PixelBuffer.h"
#include "host/HostJobs.h"
#include "interface/MenuWindow.h"

#include <ClipboardText.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <View.h>

#include <thread>

namespace {

using kittest::KitFixture;

class Assertions : public KitFixture
{
protected:
	void SetUp() override
	{
#ifndef KIT_ASSERTIONS
		GTEST_SKIP() << "assertions are compiled out";
#endif
		// The window's and the host's threads run: the child starts afresh.
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		KitFixture::SetUp();
		view = new BView(BRect(0, 0, 49, 49), "view", B_FOLLOW_NONE, B_WILL_DRAW);
		InWindow([this] { win->AddChild(view); });
	}

	BView* view = nullptr;
};

TEST_F(Assertions, DrawingWithoutTheWindowsLock)
{
	EXPECT_DEATH(view->FillRect(BRect(0, 0, 9, 9)), "drawing needs the window's lock");
	win->Lock();
	view->FillRect(BRect(0, 0, 9, 9));
	win->Unlock();
}

TEST_F(Assertions, AddingAViewThatAlreadyHasAParent)
{
	BView* other = new BView(BRect(60, 0, 99, 49), "other", B_FOLLOW_NONE, B_WILL_DRAW);
	InWindow([&] { win->AddChild(other); });
	const struct
	{
		const char* name;
		std::function<void()> add;
	} cases[] = {
		{"to the window", [&] { win->AddChild(view); }},
		{"to another view", [&] { other->AddChild(view); }},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_DEATH(
			{
				win->Lock();
				c.add();
			},
			"the view already has a parent");
	}
}

TEST_F(Assertions, HostCallsWithoutTheWindowsLock)
{
	EXPECT_DEATH(win->SetTitle("elsewhere"), "host calls need the window's lock");
	win->Lock();
	win->SetTitle("here");
	win->Unlock();
}

TEST_F(Assertions, ClipboardRequestsWithoutTheWindowsLock)
{
	EXPECT_DEATH(request_clipboard_text(view, 'tcb1'), "clipboard requests need the window's lock");
	win->Lock();
	EXPECT_EQ(request_clipboard_text(view, 'tcb1'), B_OK);
	win->Unlock();
}

// The display server's connection is the host thread's alone while it runs;
// before it starts and once it stopped, whoever is left may use it.
TEST_F(Assertions, HostWorkOffTheHostThread)
{
	host::HostJobs jobs;
	std::thread runner([] {});
	jobs.SetThread(runner.get_id());
	runner.join();
	EXPECT_DEATH(jobs.RunQueued(), "host thread only");
	jobs.Stop();
	EXPECT_TRUE(jobs.OnThread());
	jobs.RunQueued();
}

// What a menu reports, it reports from its own thread, where its view's hooks run.
TEST_F(Assertions, AMenuFinishedFromAnotherThread)
{
	BPopUpMenu menu("menu");
	menu.AddItem(new BMenuItem("item", NULL));
	auto* window = new kit::MenuWindow(&menu, BPoint(10, 10), [](BMenuItem*) {});
	window->Show();
	EXPECT_DEATH(window->Finish(NULL), "a menu finishes on its own thread");
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

TEST_F(Assertions, AClipOfNegativeSizeReachingThePainter)
{
	gfx::PixelBuffer buffer(20, 20);
	EXPECT_DEATH({ gfx::Painter painter(buffer, {10, 10, 8, 12}); }, "a clip of negative size");
	// Empty is not negative: nothing to draw, and no fault.
	gfx::Painter painter(buffer, {10, 10, 9, 9});
	painter.FillRect(BRect(0, 0, 19, 19));
	EXPECT_EQ(buffer.At(10, 10), buffer.At(0, 0));
}

} // namespace
