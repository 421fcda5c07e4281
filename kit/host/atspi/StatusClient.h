#ifndef KIT_ATSPI_STATUS_CLIENT_H
#define KIT_ATSPI_STATUS_CLIENT_H

// The session bus as far as the accessibility switch needs it, spoken by the
// kit itself so that nothing of libdbus is loaded while readers are away.
// Implements: unix:path= and unix:abstract= addresses, EXTERNAL authentication,
// Hello, a match on the status object's PropertiesChanged, Properties.Get of
// org.a11y.Status IsEnabled and ScreenReaderEnabled, org.a11y.Bus GetAddress.
// Every wait is bounded; a peer that lies, floods or stalls ends the client.
// Lacks: tcp and launchd addresses, file descriptors, any other call.

#include "host/atspi/StatusWire.h"

#include <string>

namespace kit::atspi {

class StatusClient
{
public:
	StatusClient() = default;
	~StatusClient();
	StatusClient(const StatusClient&) = delete;
	StatusClient& operator=(const StatusClient&) = delete;

	bool Connect(const char* address);
	bool Connected() const { return fFd >= 0; }
	int Fd() const { return fFd; }

	// Either property true; false also when the session cannot say.
	bool Enabled();
	std::string BusAddress();

	// Reads what arrived without waiting; true when the status may have changed.
	bool StatusChanged();

private:
	bool Authenticate();
	bool Send(const std::vector<uint8>& bytes);
	bool Call(const char* destination, const char* path, const char* interface, const char* member,
			  const std::vector<std::string>& strings, wire::Message* reply);
	// One whole message into fMessage, waiting at most until the deadline (ms of the
	// monotonic clock; 0: only what is already there).
	bool Receive(int64 deadline);
	void Note(const wire::Message& message);
	void Close();

	int fFd = -1;
	uint32 fSerial = 0;
	bool fChanged = false;
	std::vector<uint8> fBuffer;
	wire::Message fMessage;
};

} // namespace kit::atspi

#endif
