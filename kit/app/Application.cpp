// BApplication: the looper that runs in main's thread, owns the signature and
// quits the windows on the way out.

#include <Application.h>
#include <FindDirectory.h>
#include <Message.h>
#include <Path.h>
#include <Window.h>

#include "app/ApplicationHost.h"
#include "app/CommandLine.h"
#include "app/LooperPrivate.h"
#include "app/QuitSignals.h"
#include "support/ProgramName.h"
#include "support/Translations.h"

#include <cstdlib>
#include <vector>

BApplication* be_app = NULL;

namespace {

std::vector<BWindow*> Windows()
{
	std::vector<BWindow*> windows;
	kit::ForEachLooper([&](BLooper* looper) {
		if (BWindow* window = dynamic_cast<BWindow*>(looper))
			windows.push_back(window);
	});
	return windows;
}

} // namespace

BApplication::BApplication(const char* signature)
	: BLooper(signature), fSignature(signature), fReadyToRunSent(false)
{
	be_app = this;
	// Before anything reaches for the display or the running instance, and
	// the language before the first text.
	kit::StartTranslations();
	kit::AnswerStandardArguments();
	kit::SetProgramSignature(signature);
	// main runs the application next: what reaches it meanwhile is work in
	// flight, not a queue nobody will read.
	kit::CountQueueAsWork(*kit::FindLooperState(this));
	// A display that goes away ends the program the usual way, settings saved.
	kit::TheApplicationHost().OnDisplayLost([] {
		if (be_app != NULL)
			be_app->PostMessage(B_QUIT_REQUESTED);
	});
	// Another instance runs and has been asked to come forward: nothing left to do here.
	if (!kit::TheApplicationHost().ClaimSingleLaunch(fSignature.String()))
		exit(0);
	// Programs count on the user's settings directory being there, as it
	// always is on the platform they were written for.
	BPath settings;
	find_directory(B_USER_SETTINGS_DIRECTORY, &settings, true, NULL);
	// Ending the session quits the application the usual way, settings saved.
	kit::QuitOnSignals(this);
}

BApplication::~BApplication()
{
	kit::EndQuitOnSignals();
	if (be_app == this)
		be_app = NULL;
}

thread_id BApplication::Run()
{
	if (!fReadyToRunSent) {
		fReadyToRunSent = true;
		Lock();
		ReadyToRun();
		Unlock();
	}
	RunInCallingThread();
	// Windows that quit on their own may still be deleting themselves.
	kit::JoinQuittingLoopers();
	kit::TheApplicationHost().Shutdown();
	return Thread();
}

void BApplication::Quit()
{
	// The application is not deleted: Run() returns and main owns the object.
	Private::RequestQuit(this);
}

bool BApplication::QuitRequested()
{
	for (BWindow* window : Windows()) {
		if (!window->Lock())
			continue; // gone meanwhile
		if (!window->QuitRequested()) {
			window->Unlock();
			return false;
		}
		window->Quit();
	}
	return true;
}

void BApplication::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler == this && message->what == B_ABOUT_REQUESTED) {
		AboutRequested();
		return;
	}
	BLooper::DispatchMessage(message, handler);
}

void BApplication::ReadyToRun() {}

void BApplication::AboutRequested() {}

void BApplication::ArgvReceived(int32 /*argc*/, char** /*argv*/) {}

void BApplication::RefsReceived(BMessage* /*message*/) {}

const char* BApplication::Signature() const
{
	return fSignature.String();
}

int32 BApplication::CountWindows() const
{
	return int32(Windows().size());
}

BWindow* BApplication::WindowAt(int32 index) const
{
	std::vector<BWindow*> windows = Windows();
	if (index < 0 || size_t(index) >= windows.size())
		return NULL;
	return windows[size_t(index)];
}
