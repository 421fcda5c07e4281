#ifndef QUELVA_TESTS_PICKER_FIXTURE_H
#define QUELVA_TESTS_PICKER_FIXTURE_H

// The picker window on the headless host, with a settings directory of its
// own: XDG_CONFIG_HOME points at a fresh temporary directory for each test.
// The application's loop runs on a background thread; the window records
// every message it handles, so tests can see what was sent to it.

#include "BoundedWait.h"
#include "PickerWindow.h"
#include "Signature.h"

#include "host/headless/HeadlessHost.h"

#include <Application.h>
#include <Message.h>
#include <TextControl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The real window, keeping a copy of each message before handling it.
class SpyWindow : public window
{
public:
	void MessageReceived(BMessage* message) override
	{
		{
			std::lock_guard lock(fLogLock);
			fLog.push_back(*message);
		}
		window::MessageReceived(message);
	}

	std::vector<BMessage> Received(uint32 what)
	{
		std::lock_guard lock(fLogLock);
		std::vector<BMessage> found;
		for (const BMessage& message : fLog) {
			if (message.what == what)
				found.push_back(message);
		}
		return found;
	}

	void ForgetReceived()
	{
		std::lock_guard lock(fLogLock);
		fLog.clear();
	}

private:
	std::mutex fLogLock;
	std::vector<BMessage> fLog;
};

class PickerFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string pattern =
			(std::filesystem::temp_directory_path() / "quelva-test-XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		fConfigDir = pattern;
		setenv("XDG_CONFIG_HOME", fConfigDir.c_str(), 1);
	}

	void TearDown() override
	{
		Stop();
		std::error_code ignored;
		std::filesystem::remove_all(fConfigDir, ignored);
	}

	// Builds the application and the window, as the program's start-up does,
	// and shows the window. Settings files must be in place before.
	void Start()
	{
		std::promise<SpyWindow*> built;
		std::future<SpyWindow*> ready = built.get_future();
		std::promise<void> ended;
		fAppEnded = ended.get_future();
		fAppThread = std::thread([&built, ended = std::move(ended)]() mutable {
			{
				BApplication app(kAppSignature);
				SpyWindow* picker = new SpyWindow();
				picker->Show();
				built.set_value(picker);
				app.Run();
			}
			ended.set_value();
		});
		win = WaitBounded(ready, "building the picker window");
	}

	// Asks the application to quit and waits until its loop has ended; the
	// window saves the settings on the way.
	void Stop()
	{
		if (!fAppThread.joinable())
			return;
		be_app->PostMessage(B_QUIT_REQUESTED);
		WaitForExit();
	}

	// For tests that made the program quit by itself.
	void WaitForExit()
	{
		WaitBounded(fAppEnded, "the application's loop ending");
		fAppThread.join();
		win = nullptr;
	}

	// Waits until every message queued so far (and those it caused) is handled.
	void Sync()
	{
		if (!host::headless::WaitForLoopers(bigtime_t(kWaitBound.count()) * 1000000))
			GiveUpWaiting("handling the queued messages");
	}

	void Post(const BMessage& message)
	{
		BMessage copy(message);
		win->PostMessage(&copy);
		Sync();
	}

	// Runs `work` in the test's thread with the window locked.
	template <typename Work> void Locked(Work work)
	{
		ASSERT_TRUE(win->Lock());
		work();
		win->Unlock();
	}

	// The current color and a channel field's text, as the window holds them.
	rgb_color Color()
	{
		rgb_color color = {};
		Locked([&] { color = win->color; });
		return color;
	}

	std::string Field(int32 i)
	{
		std::string text;
		Locked([&] { text = win->entry[i]->Text(); });
		return text;
	}

	std::filesystem::path SettingsPath() const { return fConfigDir / "Quelva"; }

	std::string ReadSettings() const
	{
		std::ifstream in(SettingsPath(), std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), {});
	}

	void WriteSettings(const std::string& bytes) const
	{
		std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
		out.write(bytes.data(), std::streamsize(bytes.size()));
	}

	void WriteSettings(const BMessage& message) const
	{
		std::string bytes(size_t(message.FlattenedSize()), '\0');
		ASSERT_EQ(message.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
		WriteSettings(bytes);
	}

	SpyWindow* win = nullptr;

private:
	std::filesystem::path fConfigDir;
	std::thread fAppThread;
	std::future<void> fAppEnded;
};

inline std::ostream& operator<<(std::ostream& out, const rgb_color& c)
{
	return out << '{' << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", "
			   << int(c.alpha) << '}';
}

#endif
