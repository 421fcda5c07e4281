#ifndef HOST_X11_X11_CLIPBOARD_H
#define HOST_X11_X11_CLIPBOARD_H

// The CLIPBOARD selection.
// Implements: owning it with our text (UTF8_STRING, STRING, TEXT, text/plain,
// text/plain;charset=utf-8, TARGETS) and reading another owner's text
// (UTF8_STRING, then STRING) with a bounded wait.
// Lacks: INCR transfers both ways, MULTIPLE, the PRIMARY selection.

#include "host/x11/X11Atoms.h"

#include <SupportDefs.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace host::x11 {

class Clipboard
{
public:
	Clipboard(::Display* display, ::Window owner, const Atoms& atoms);

	// Any thread. Set returns once the text is kept; `post` hands the rest to
	// the host thread.
	void Set(std::string text, const std::function<void(std::function<void()>)>& post,
			 const std::function<::Time()>& now);
	bool Get(std::string* text, const std::function<void(std::function<void()>)>& post,
			 const std::function<::Time()>& now);

	// Host thread; true when the event was about the clipboard.
	bool OnSelectionRequest(const XSelectionRequestEvent& request);
	bool OnSelectionClear(const XSelectionClearEvent& clear);
	bool OnSelectionNotify(const XSelectionEvent& notify);
	// The connection is gone: nobody will answer.
	void Abandon();

private:
	void Convert(::Atom target, uint64 generation, ::Time time);
	bool Answer(const XSelectionRequestEvent& request);
	void Finish(bool ok, std::string text);

	::Display* fDisplay;
	::Window fOwner;
	const Atoms& fAtoms;

	std::mutex fLock;
	std::condition_variable fAnswered;
	std::string fText; // what we serve while we own the selection
	bool fOwned = false;
	uint64 fGeneration = 0; // of the latest Get
	uint64 fAnsweredGeneration = 0;
	bool fAnswerOk = false;
	std::string fAnswer;

	// Host thread only.
	uint64 fPending = 0;
	::Atom fPendingTarget = 0;
	::Time fPendingTime = 0;
};

} // namespace host::x11

#endif
