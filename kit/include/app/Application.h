#ifndef _APPLICATION_H
#define _APPLICATION_H

#include <Looper.h>

class BWindow;

class BApplication : public BLooper
{
public:
	BApplication(const char* signature);
	~BApplication() override;

	// Runs the application's loop in the calling thread until it quits.
	thread_id Run() override;
	void Quit() override;
	// Asks each window to quit; agrees when all of them did.
	bool QuitRequested() override;
	void MessageReceived(BMessage* message) override;
	void DispatchMessage(BMessage* message, BHandler* handler) override;

	virtual void ReadyToRun();
	virtual void AboutRequested();
	virtual void ArgvReceived(int32 argc, char** argv);
	virtual void RefsReceived(BMessage* message);

	const char* Signature() const;
	int32 CountWindows() const;
	BWindow* WindowAt(int32 index) const;

private:
	BString fSignature;
	bool fReadyToRunSent;
};

extern BApplication* be_app;

#endif
