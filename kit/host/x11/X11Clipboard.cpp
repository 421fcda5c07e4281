// The CLIPBOARD selection, both as owner and as requestor.

#include "host/x11/X11Clipboard.h"

#include "host/Host.h"
#include "support/TextEncoding.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace host::x11 {

namespace {

constexpr auto kWaitLimit = std::chrono::milliseconds(1000);

// In the 32-bit units XGetWindowProperty counts in: one more byte than the
// limit, so longer text shows as such.
constexpr long kReadUnits = (kClipboardTextLimit + 4) / 4;

} // namespace

Clipboard::Clipboard(::Display* display, ::Window owner, const Atoms& atoms, Answer answer)
	: fDisplay(display), fOwner(owner), fAtoms(atoms), fAnswer(std::move(answer))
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

void Clipboard::Request(::Window window, ::Time time)
{
	if (std::find(fWaiting.begin(), fWaiting.end(), window) == fWaiting.end())
		fWaiting.push_back(window);
	std::string own;
	bool owned = false;
	{
		std::lock_guard lock(fLock);
		owned = fOwned;
		if (owned)
			own = fText;
	}
	if (owned) {
		Finish(own.size() <= size_t(kClipboardTextLimit) ? &own : nullptr);
		return;
	}
	// A newer request starts again, so what was copied since is what it gets.
	fConverting = true;
	fDeadline = std::chrono::steady_clock::now() + kWaitLimit;
	Convert(fAtoms[kUtf8String], time);
}

int Clipboard::TimeoutMs() const
{
	if (!fConverting)
		return -1;
	auto left = fDeadline - std::chrono::steady_clock::now();
	if (left <= left.zero())
		return 0;
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void Clipboard::ExpireIfDue()
{
	if (fConverting && TimeoutMs() == 0)
		Finish(nullptr);
}

void Clipboard::Convert(::Atom target, ::Time time)
{
	fPendingTarget = target;
	fPendingTime = time;
	XDeleteProperty(fDisplay, fOwner, fAtoms[kOwnSelection]);
	XConvertSelection(fDisplay, fAtoms[kClipboard], target, fAtoms[kOwnSelection], fOwner, time);
}

void Clipboard::Finish(const std::string* text)
{
	fConverting = false;
	std::vector<::Window> waiting;
	waiting.swap(fWaiting);
	auto answer = std::make_shared<Offer>();
	if (text != nullptr)
		answer->Add(kTextMimeType, *text);
	for (::Window window : waiting)
		fAnswer(window, answer);
}

bool Clipboard::OnSelectionNotify(const XSelectionEvent& notify)
{
	if (notify.selection != fAtoms[kClipboard] || notify.requestor != fOwner)
		return false;
	if (!fConverting)
		return true;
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
	XDeleteProperty(fDisplay, fOwner, property);
	bool usable = status == Success && data != nullptr && format == 8 && type != fAtoms[kIncr] &&
				  after == 0 && count <= (unsigned long)kClipboardTextLimit;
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
	if (clear.selection != fAtoms[kClipboard])
		return false;
	// A copy made just before this clear was handled took the selection back.
	if (XGetSelectionOwner(fDisplay, fAtoms[kClipboard]) == fOwner)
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
	// TEXT leaves the encoding to us, and the reply's type says which it is.
	::Atom type = request.target == fAtoms[kText] ? fAtoms[kUtf8String] : request.target;
	const char* name = TextTypeName(type);
	if (name == nullptr)
		return false;
	text = kit::text::ToType(name, text);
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
		Serve(request) ? (request.property == None ? request.target : request.property) : None;
	XSendEvent(fDisplay, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
	return true;
}

} // namespace host::x11
