// The CLIPBOARD selection, both as owner and as requestor.
// Implements: serving the text types and TARGETS; converting another owner's
// selection with UTF8_STRING first and STRING second, Latin-1 turned into UTF-8.
// Lacks: INCR, MULTIPLE.

#include "host/x11/X11Clipboard.h"

#include "host/x11/X11Text.h"

#include <X11/Xatom.h>

#include <chrono>

namespace host::x11 {

namespace {

constexpr auto kWaitLimit = std::chrono::milliseconds(1000);

} // namespace

Clipboard::Clipboard(::Display* display, ::Window owner, const Atoms& atoms)
	: fDisplay(display), fOwner(owner), fAtoms(atoms)
{
}

void Clipboard::Set(std::string text, const std::function<void(std::function<void()>)>& post,
					const std::function<::Time()>& now)
{
	{
		std::lock_guard lock(fLock);
		fText = std::move(text);
		fOwned = true;
	}
	post([this, now] {
		XSetSelectionOwner(fDisplay, fAtoms[kClipboard], fOwner, now());
		if (XGetSelectionOwner(fDisplay, fAtoms[kClipboard]) == fOwner)
			return;
		std::lock_guard lock(fLock);
		fOwned = false;
	});
}

bool Clipboard::Get(std::string* text, const std::function<void(std::function<void()>)>& post,
					const std::function<::Time()>& now)
{
	std::unique_lock lock(fLock);
	if (fOwned) {
		*text = fText;
		return true;
	}
	uint64 generation = ++fGeneration;
	post([this, generation, now] { Convert(fAtoms[kUtf8String], generation, now()); });
	bool answered =
		fAnswered.wait_for(lock, kWaitLimit, [&] { return fAnsweredGeneration >= generation; });
	if (!answered || fAnsweredGeneration != generation || !fAnswerOk)
		return false;
	*text = fAnswer;
	return true;
}

void Clipboard::Convert(::Atom target, uint64 generation, ::Time time)
{
	fPending = generation;
	fPendingTarget = target;
	fPendingTime = time;
	XDeleteProperty(fDisplay, fOwner, fAtoms[kQuelvaSelection]);
	XConvertSelection(fDisplay, fAtoms[kClipboard], target, fAtoms[kQuelvaSelection], fOwner, time);
}

void Clipboard::Finish(bool ok, std::string text)
{
	std::lock_guard lock(fLock);
	fAnsweredGeneration = fPending;
	fAnswerOk = ok;
	fAnswer = std::move(text);
	fPending = 0;
	fAnswered.notify_all();
}

void Clipboard::Abandon()
{
	std::lock_guard lock(fLock);
	fAnsweredGeneration = fGeneration;
	fAnswerOk = false;
	fAnswered.notify_all();
}

bool Clipboard::OnSelectionNotify(const XSelectionEvent& notify)
{
	if (notify.selection != fAtoms[kClipboard] || notify.requestor != fOwner)
		return false;
	if (fPending == 0)
		return true;
	if (notify.property == None) {
		if (fPendingTarget == fAtoms[kUtf8String])
			Convert(XA_STRING, fPending, fPendingTime);
		else
			Finish(false, std::string());
		return true;
	}
	::Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	int status = XGetWindowProperty(fDisplay, fOwner, notify.property, 0, 1 << 22, True,
									AnyPropertyType, &type, &format, &count, &after, &data);
	bool usable = status == Success && data != nullptr && format == 8 && type != fAtoms[kIncr];
	std::string text;
	if (usable && type == XA_STRING)
		text = Latin1ToUtf8(data, count);
	else if (usable)
		text.assign(reinterpret_cast<const char*>(data), count);
	if (data != nullptr)
		XFree(data);
	Finish(usable, std::move(text));
	return true;
}

bool Clipboard::OnSelectionClear(const XSelectionClearEvent& clear)
{
	if (clear.selection != fAtoms[kClipboard])
		return false;
	// A copy made just before this clear was handled took the selection back.
	if (XGetSelectionOwner(fDisplay, fAtoms[kClipboard]) == fOwner)
		return true;
	std::lock_guard lock(fLock);
	fOwned = false;
	return true;
}

bool Clipboard::Answer(const XSelectionRequestEvent& request)
{
	::Atom property = request.property == None ? request.target : request.property;
	std::string text;
	{
		std::lock_guard lock(fLock);
		if (!fOwned)
			return false;
		text = fText;
	}
	if (request.target == fAtoms[kTargets]) {
		::Atom offered[] = {fAtoms[kTargets], fAtoms[kUtf8String], XA_STRING,
							fAtoms[kText],	  fAtoms[kTextPlain],  fAtoms[kTextPlainUtf8]};
		XChangeProperty(fDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
						reinterpret_cast<unsigned char*>(offered),
						int(sizeof(offered) / sizeof(offered[0])));
		return true;
	}
	::Atom type = request.target;
	if (request.target == XA_STRING || request.target == fAtoms[kTextPlain])
		text = Utf8ToLatin1(text);
	else if (request.target == fAtoms[kText])
		type = fAtoms[kUtf8String];
	else if (request.target != fAtoms[kUtf8String] && request.target != fAtoms[kTextPlainUtf8])
		return false;
	XChangeProperty(fDisplay, request.requestor, property, type, 8, PropModeReplace,
					reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
	return true;
}

bool Clipboard::OnSelectionRequest(const XSelectionRequestEvent& request)
{
	if (request.selection != fAtoms[kClipboard])
		return false;
	XSelectionEvent reply = {};
	reply.type = SelectionNotify;
	reply.display = fDisplay;
	reply.requestor = request.requestor;
	reply.selection = request.selection;
	reply.target = request.target;
	reply.time = request.time;
	reply.property =
		Answer(request) ? (request.property == None ? request.target : request.property) : None;
	XSendEvent(fDisplay, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
	return true;
}

} // namespace host::x11
