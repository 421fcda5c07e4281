// The application's calls to the display, passed to the host the process runs on.

#include "app/ApplicationHost.h"

#include "host/Host.h"

namespace {

class DisplayForApplication final : public kit::ApplicationHost
{
public:
	void OnDisplayLost(void (*handler)()) override { host::Display::Get().SetLostHandler(handler); }

	bool ClaimSingleLaunch(const char* signature) override
	{
		return host::Display::Get().ClaimSingleLaunch(signature);
	}

	void Shutdown() override { host::Display::Get().Shutdown(); }
};

} // namespace

kit::ApplicationHost& kit::TheApplicationHost()
{
	static DisplayForApplication host;
	return host;
}
