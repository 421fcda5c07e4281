#ifndef KIT_APPLICATION_HOST_H
#define KIT_APPLICATION_HOST_H

// What BApplication asks of the display it runs on. The hosts sit above the
// application's floor, so it reaches them only through this, which the host
// floor implements (host/ApplicationHost.cpp).

namespace kit {

class ApplicationHost
{
public:
	// `handler` runs once, on whichever thread finds the display gone; it
	// must only queue work.
	virtual void OnDisplayLost(void (*handler)()) = 0;
	// False when another instance runs and has been asked to come forward.
	virtual bool ClaimSingleLaunch(const char* signature) = 0;
	// After the application's loop has ended.
	virtual void Shutdown() = 0;

protected:
	~ApplicationHost() = default;
};

// The process's display, chosen at the first call.
ApplicationHost& TheApplicationHost();

} // namespace kit

#endif
