#ifndef HOST_X11_X11_CLIPBOARD_H
#define HOST_X11_X11_CLIPBOARD_H

// A text selection: CLIPBOARD, or PRIMARY, which holds the text selected last.
// Implements: owning it with our text (UTF8_STRING, STRING, TEXT,
// text/plain, text/plain;charset=utf-8, each in its type's encoding, and
// TARGETS, TIMESTAMP and MULTIPLE), handing it to a clipboard manager at exit
// (SAVE_TARGETS, with a bound on the wait), and reading another owner's text
// (UTF8_STRING, then STRING) without waiting: one conversion at a time, which
// a newer request starts again, whose answer (or its absence after a bounded
// time) goes to every window that asked meanwhile. Text beyond the kit's
// limit is not read.
// Lacks: INCR transfers both ways.

#include "host/HostJobs.h"
#include "host/Offer.h"
#include "host/x11/X11Atoms.h"

#include <SupportDefs.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace host::x11 {

class Clipboard
{
public:
	// Hands a window its answer on the host thread: the text, or an empty offer.
	using Answer = std::function<void(::Window window, SharedOffer answer)>;

	// `selection` is the one served and read, through `property` of `owner`;
	// `jobs` tells the host thread, for the checks of debug builds.
	Clipboard(::Display* display, ::Window owner, const Atoms& atoms, ::Atom selection,
			  ::Atom property, Answer answer, const HostJobs& jobs);

	// Any thread. Set returns once the text is kept; `post` hands the rest to
	// the host thread.
	void Set(std::string text, const std::function<void(std::function<void()>)>& post,
			 const std::function<::Time()>& now);

	// Host thread. The window gets one answer for all it asked until then.
	void Request(::Window window, ::Time time);
	// Milliseconds until an unanswered conversion gives up, -1 for none.
	int TimeoutMs() const;
	void ExpireIfDue();
	// True when the event was about this selection.
	bool OnSelectionRequest(const XSelectionRequestEvent& request);
	bool OnSelectionClear(const XSelectionClearEvent& clear);
	bool OnSelectionNotify(const XSelectionEvent& notify);

	// Host thread, at exit. When we own the selection and `manager` has an
	// owner, asks it to save our text and returns true; the caller keeps
	// serving requests while HandingOver(), which ends with the manager's
	// answer or after a bounded time (HandoverTimeoutMs).
	bool StartHandover(::Atom manager, ::Atom saveTargets, ::Time time);
	bool HandingOver() const;
	int HandoverTimeoutMs() const;

private:
	void Convert(::Atom target, ::Time time);
	bool Serve(const XSelectionRequestEvent& request);
	bool ServeTarget(::Window requestor, ::Atom target, ::Atom property);
	bool ServeMultiple(const XSelectionRequestEvent& request);
	const char* TextTypeName(::Atom type) const; // nullptr for a type we do not serve
	bool ReadProperty(::Atom property, std::string* text);
	void Finish(const std::string* text);

	::Display* fDisplay;
	::Window fOwner;
	const Atoms& fAtoms;
	::Atom fSelection;
	::Atom fProperty;
	Answer fAnswer;
	const HostJobs& fJobs;

	std::mutex fLock;
	std::string fText; // what we serve while we own the selection
	bool fOwned = false;
	::Time fOwnedSince = CurrentTime; // the time we took it, for TIMESTAMP

	// Host thread only.
	std::vector<::Window> fWaiting;
	bool fConverting = false;
	::Atom fPendingTarget = 0;
	::Time fPendingTime = 0;
	std::chrono::steady_clock::time_point fDeadline;
	::Atom fManager = 0; // the manager asked to save our text, until it answers
	std::chrono::steady_clock::time_point fHandoverDeadline;
};

} // namespace host::x11

#endif
