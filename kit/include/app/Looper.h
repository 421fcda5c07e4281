#ifndef _LOOPER_H
#define _LOOPER_H

#include <Handler.h>
#include <OS.h>

#include <memory>

class BMessage;

// A thread with a FIFO message queue and one recursive lock.
class BLooper : public BHandler
{
public:
	BLooper(const char* name = NULL, int32 priority = B_NORMAL_PRIORITY, int32 portCapacity = 200);
	~BLooper() override;

	// Copies the message and queues it; the handler defaults to the looper.
	status_t PostMessage(uint32 command);
	status_t PostMessage(BMessage* message);
	status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = NULL);
	status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = NULL);

	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	void MessageReceived(BMessage* message) override;
	BMessage* CurrentMessage() const;
	BMessage* DetachCurrentMessage();

	void AddHandler(BHandler* handler);
	bool RemoveHandler(BHandler* handler);
	int32 CountHandlers() const;

	// Starts the looper's thread; returns its id.
	virtual thread_id Run();
	// Stops the loop and deletes the looper, from its own thread or from
	// another that holds the lock.
	virtual void Quit();
	virtual bool QuitRequested();

	// Fails (returns false) once the looper has been deleted.
	bool Lock();
	void Unlock();
	bool IsLocked() const;
	status_t LockWithTimeout(bigtime_t timeout);
	thread_id LockingThread() const;
	int32 CountLocks() const;

	thread_id Thread() const;
	bool IsRunning() const;

	static BLooper* LooperForThread(thread_id thread);

	struct Private;

protected:
	// For BApplication, which runs its loop in the calling thread.
	void RunInCallingThread();

private:
	friend struct Private;
	std::unique_ptr<Private> fPrivate;
};

#endif
