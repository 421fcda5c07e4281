// A text selection, both as owner and as requestor.

#include "host/x11/X11Clipboard.h"

#include "host/Host.h"
#include "support/KitAssert.h"
#include "support/TextEncoding.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace host::x11 {

namespace {

// Covers both tries of a conversion: falling back from UTF8_STRING to STRING does not renew it.
constexpr auto kWaitLimit = std::chrono::milliseconds(1000);
// A quit waits no longer than this for a clipboard manager.
constexpr auto kHandoverLimit = std::chrono::milliseconds(1000);
// Pairs of a MULTIPLE request beyond these are not looked at.
constexpr long kMultiplePairLimit = 64;

// In the 32-bit units XGetWindowProperty counts in: one more byte than the
// limit, so longer text shows as such.
constexpr long kReadUnits = (kClipboardTextLimit + 4) / 4;

} // namespace

// `atoms` and `jobs` are kept as references, so both must outlive this object.
Clipboard::Clipboard(::Display* display, ::Window owner, const Atoms& atoms, ::Atom selection,
					 ::Atom property, Answer answer, const HostJobs& jobs)
	: fDisplay(display), fOwner(owner), fAtoms(atoms), fSelection(selection), fProperty(property),
	  fAnswer(std::move(answer)), fJobs(jobs)
{
}

// The text counts as owned before the server has heard of it, so a Request handled in between
// already gets it. The posted job then sets fOwned to what the server really granted.
void Clipboard::Set(std::string text, const std::function<void(std::function<void()>)>& post,
					const std::function<::Time()>& now)
{
	{
		std::lock_guard lock(fLock);
		fText = std::move(text);
		fOwned = true;
	}
	post([this, now] {
		// Read inside the job, so `now` runs on the host thread and not on the caller's.
		const ::Time time = now();
		XSetSelectionOwner(fDisplay, fSelection, fOwner, time);
		// XSetSelectionOwner reports no refusal, and the server ignores a time older than the last
		// change of owner. Only asking back tells whether we got it.
		const bool taken = XGetSelectionOwner(fDisplay, fSelection) == fOwner;
		std::lock_guard lock(fLock);
		fOwned = taken;
		if (taken)
			fOwnedSince = time;
	});
}

void Clipboard::Request(::Window window, ::Time time)
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	// A window that asks twice before the answer is listed once and answered once.
	if (std::find(fWaiting.begin(), fWaiting.end(), window) == fWaiting.end())
		fWaiting.push_back(window);
	// The text is copied out so that the lock is free when Finish calls fAnswer: fLock is not
	// recursive, and a receiver that calls Set would otherwise block on it.
	std::string own;
	bool owned = false;
	{
		std::lock_guard lock(fLock);
		owned = fOwned;
		if (owned)
			own = fText;
	}
	if (owned) {
		// Our own text obeys the same limit as another owner's: too long, and the answer is an
		// empty offer.
		Finish(own.size() <= size_t(kClipboardTextLimit) ? &own : nullptr);
		return;
	}
	// A newer request starts again, so what was copied since is what it gets.
	fConverting = true;
	// The full wait starts over for every window in the list, including those that asked earlier.
	fDeadline = std::chrono::steady_clock::now() + kWaitLimit;
	Convert(fAtoms[kUtf8String], time);
}

int Clipboard::TimeoutMs() const
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (!fConverting)
		return -1;
	auto left = fDeadline - std::chrono::steady_clock::now();
	if (left <= left.zero())
		return 0;
	// Rounded up, because ExpireIfDue takes 0 for due: 0.4 ms left gives 1, where cutting it off
	// would give up early.
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void Clipboard::ExpireIfDue()
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (fConverting && TimeoutMs() == 0)
		Finish(nullptr);
}

void Clipboard::Convert(::Atom target, ::Time time)
{
	fPendingTarget = target;
	fPendingTime = time;
	// Removes whatever an earlier conversion left behind, so that it cannot be read as the answer
	// to this one.
	XDeleteProperty(fDisplay, fOwner, fProperty);
	XConvertSelection(fDisplay, fSelection, target, fProperty, fOwner, time);
}

// Ends the conversion and answers every waiting window with one shared offer; a null `text` leaves
// that offer empty.
void Clipboard::Finish(const std::string* text)
{
	fConverting = false;
	std::vector<::Window> waiting;
	// The list is emptied before any answer goes out, so a window that asks again from within its
	// answer joins a new round and does not change the vector being walked.
	waiting.swap(fWaiting);
	auto answer = std::make_shared<Offer>();
	if (text != nullptr)
		answer->Add(kTextMimeType, *text);
	for (::Window window : waiting)
		fAnswer(window, answer);
}

bool Clipboard::StartHandover(::Atom manager, ::Atom saveTargets, ::Time time)
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	{
		std::lock_guard lock(fLock);
		if (!fOwned)
			return false;
	}
	// fOwned can lag behind a SelectionClear still in the queue, so the server is asked who owns
	// the selection now.
	if (XGetSelectionOwner(fDisplay, fSelection) != fOwner ||
		XGetSelectionOwner(fDisplay, manager) == None)
		return false;
	// The targets worth saving: the text, in the types other programs ask for.
	::Atom save[] = {fAtoms[kUtf8String], fAtoms[kTextPlainUtf8], fAtoms[kTextPlain], XA_STRING};
	// SAVE_TARGETS takes its list of targets from the property named in the request, so the list
	// must be in place before the conversion is asked for.
	XChangeProperty(fDisplay, fOwner, fProperty, XA_ATOM, 32, PropModeReplace,
					reinterpret_cast<unsigned char*>(save), int(sizeof(save) / sizeof(save[0])));
	// With fOwner as requestor, the manager's answer comes back as a SelectionNotify for
	// `manager`, which OnSelectionNotify uses to clear fManager.
	XConvertSelection(fDisplay, manager, saveTargets, fProperty, fOwner, time);
	fManager = manager;
	fHandoverDeadline = std::chrono::steady_clock::now() + kHandoverLimit;
	return true;
}

bool Clipboard::HandingOver() const
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	// Passing the deadline ends the handover but leaves fManager set, so a late answer is still
	// recognised as the manager's.
	return fManager != 0 && std::chrono::steady_clock::now() < fHandoverDeadline;
}

int Clipboard::HandoverTimeoutMs() const
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (fManager == 0)
		return -1;
	auto left = fHandoverDeadline - std::chrono::steady_clock::now();
	if (left <= left.zero())
		return 0;
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

bool Clipboard::OnSelectionNotify(const XSelectionEvent& notify)
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (fManager != 0 && notify.selection == fManager && notify.requestor == fOwner) {
		// Saved or refused, the manager is done with us.
		fManager = 0;
		return true;
	}
	if (notify.selection != fSelection || notify.requestor != fOwner)
		return false;
	// An answer that comes after the deadline is taken and dropped: its windows have had their
	// empty offer already.
	if (!fConverting)
		return true;
	// None means the owner refused. A refused UTF8_STRING is tried once more as STRING with the
	// same time; a refused STRING ends in an empty offer.
	if (notify.property == None) {
		if (fPendingTarget == fAtoms[kUtf8String])
			Convert(XA_STRING, fPendingTime);
		else
			Finish(nullptr);
		return true;
	}
	std::string text;
	bool usable = ReadProperty(notify.property, &text);
	Finish(usable ? &text : nullptr);
	return true;
}

// Reads at most one byte beyond the limit, and drops the property whatever it held.
bool Clipboard::ReadProperty(::Atom property, std::string* text)
{
	::Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	int status = XGetWindowProperty(fDisplay, fOwner, property, 0, kReadUnits, False,
									AnyPropertyType, &type, &format, &count, &after, &data);
	// Deleted in a call of its own because XGetWindowProperty, told to delete, does so only when
	// the whole value was read.
	XDeleteProperty(fDisplay, fOwner, property);
	// Both length checks are needed because the read counts in units of four bytes. With a limit
	// of 100, 26 units or 104 bytes are read: 101 to 104 bytes arrive whole and fail on `count`,
	// longer text leaves `after` above 0. An INCR reply holds a size and no text.
	bool usable = status == Success && data != nullptr && format == 8 && type != fAtoms[kIncr] &&
				  after == 0 && count <= (unsigned long)kClipboardTextLimit;
	// Any type but STRING is decoded as UTF8_STRING, whatever the owner called it.
	if (usable) {
		*text = kit::text::FromType(type == XA_STRING ? "STRING" : "UTF8_STRING",
									std::string_view(reinterpret_cast<const char*>(data), count));
	}
	if (data != nullptr)
		XFree(data);
	return usable;
}

bool Clipboard::OnSelectionClear(const XSelectionClearEvent& clear)
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (clear.selection != fSelection)
		return false;
	// A copy made just before this clear was handled took the selection back.
	if (XGetSelectionOwner(fDisplay, fSelection) == fOwner)
		return true;
	std::lock_guard lock(fLock);
	fOwned = false;
	return true;
}

const char* Clipboard::TextTypeName(::Atom type) const
{
	const std::pair<::Atom, const char*> kNames[] = {
		{fAtoms[kUtf8String], "UTF8_STRING"},
		{fAtoms[kTextPlainUtf8], "text/plain;charset=utf-8"},
		{fAtoms[kTextPlain], "text/plain"},
		{XA_STRING, "STRING"}};
	for (const auto& [atom, name] : kNames) {
		if (atom == type)
			return name;
	}
	return nullptr;
}

bool Clipboard::Serve(const XSelectionRequestEvent& request)
{
	// MULTIPLE needs a property to read its pairs from. For other targets a request without one is
	// answered in a property named after the target, the ICCCM's rule for obsolete clients.
	if (request.target == fAtoms[kMultiple])
		return ServeMultiple(request);
	::Atom property = request.property == None ? request.target : request.property;
	return ServeTarget(request.requestor, request.target, property);
}

// Writes the value into the requestor's property and returns true, or returns false with the
// property untouched. It sends no event, so that ServeMultiple can call it once per pair.
bool Clipboard::ServeTarget(::Window requestor, ::Atom target, ::Atom property)
{
	std::string text;
	::Time since = CurrentTime;
	{
		std::lock_guard lock(fLock);
		if (!fOwned)
			return false;
		// Copied under the lock, as Set may replace the text from another thread while this one is
		// being converted and sent.
		text = fText;
		since = fOwnedSince;
	}
	if (target == fAtoms[kTargets]) {
		::Atom offered[] = {
			fAtoms[kTargets], fAtoms[kTimestamp], fAtoms[kMultiple],  fAtoms[kUtf8String],
			XA_STRING,		  fAtoms[kText],	  fAtoms[kTextPlain], fAtoms[kTextPlainUtf8]};
		XChangeProperty(fDisplay, requestor, property, XA_ATOM, 32, PropModeReplace,
						reinterpret_cast<unsigned char*>(offered),
						int(sizeof(offered) / sizeof(offered[0])));
		return true;
	}
	if (target == fAtoms[kTimestamp]) {
		// Format 32 properties are longs in Xlib's hands, whatever their width on the wire.
		long value = long(since);
		XChangeProperty(fDisplay, requestor, property, XA_INTEGER, 32, PropModeReplace,
						reinterpret_cast<unsigned char*>(&value), 1);
		return true;
	}
	// TEXT leaves the encoding to us, and the reply's type says which it is.
	::Atom type = target == fAtoms[kText] ? fAtoms[kUtf8String] : target;
	const char* name = TextTypeName(type);
	if (name == nullptr)
		return false;
	text = kit::text::ToType(name, text);
	XChangeProperty(fDisplay, requestor, property, type, 8, PropModeReplace,
					reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
	return true;
}

// The requestor's property holds (target, property) pairs; each is served in
// turn, and a pair we cannot serve gets None for its property.
bool Clipboard::ServeMultiple(const XSelectionRequestEvent& request)
{
	if (request.property == None)
		return false;
	::Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	int status =
		XGetWindowProperty(fDisplay, request.requestor, request.property, 0, kMultiplePairLimit * 2,
						   False, AnyPropertyType, &type, &format, &count, &after, &data);
	// The read stops at 128 longs, or 64 pairs. That is an even number, so cutting a longer list
	// never splits a pair.
	bool usable = status == Success && data != nullptr && format == 32 && count % 2 == 0;
	std::vector<long> pairs;
	if (usable) {
		// Xlib hands out format 32 items as longs, which take 8 bytes each on 64-bit Linux, so
		// they cannot be read as 32-bit values.
		const long* words = reinterpret_cast<const long*>(data);
		pairs.assign(words, words + count);
	}
	if (data != nullptr)
		XFree(data);
	if (!usable || pairs.empty())
		return false;
	for (size_t i = 0; i < pairs.size(); i += 2) {
		const ::Atom target = ::Atom(pairs[i]);
		const ::Atom property = ::Atom(pairs[i + 1]);
		if (target == fAtoms[kMultiple] || property == None ||
			!ServeTarget(request.requestor, target, property))
			pairs[i + 1] = None;
	}
	XChangeProperty(fDisplay, request.requestor, request.property, fAtoms[kAtomPair], 32,
					PropModeReplace, reinterpret_cast<unsigned char*>(pairs.data()),
					int(pairs.size()));
	return true;
}

bool Clipboard::OnSelectionRequest(const XSelectionRequestEvent& request)
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (request.selection != fSelection)
		return false;
	XSelectionEvent reply = {};
	reply.type = SelectionNotify;
	reply.display = fDisplay;
	reply.requestor = request.requestor;
	reply.selection = request.selection;
	reply.target = request.target;
	reply.time = request.time;
	// Serve has written the data by the time the event is sent, as the requestor may read it on
	// receipt. A property of None tells it that the request was refused.
	reply.property =
		Serve(request) ? (request.property == None ? request.target : request.property) : None;
	// With an empty event mask the event goes to the client that created the requestor window.
	XSendEvent(fDisplay, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
	return true;
}

} // namespace host::x11
