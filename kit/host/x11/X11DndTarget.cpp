// Drops from other programs on our windows: XDND version 5 as a target.
// Implements: XdndEnter (types in the message or in XdndTypeList), XdndStatus
// answers that accept a color, else a text/uri-list of files, dropped on a
// normal window (nothing of ours takes text alone, and menus and alerts take
// nothing), the conversion of XdndSelection on XdndDrop, XdndFinished, and an
// offer of the color or the list to the window's sink.
// Lacks: actions other than copy, INCR transfers (so a list of files longer
// than a property holds), more than one drop at a time, text drops.

#include "host/x11/X11DndParts.h"

#include <OS.h>

#include <X11/Xatom.h>

#include <algorithm>

namespace host::x11 {

namespace {

// Longs to read of a dropped property; far above any color or sane text drop.
constexpr long kMaxDropLongs = 1 << 18;

} // namespace

DndTarget::DndTarget(DndHost& host, const DndAtoms& atoms) : fHost(host), fAtoms(atoms) {}

void DndTarget::HandleClient(const XClientMessageEvent& event)
{
	if (fHost.SinkFor(event.window) == NULL)
		return;
	if (event.message_type == fAtoms.enter)
		Enter(event);
	else if (event.message_type == fAtoms.position)
		Position(event);
	else if (event.message_type == fAtoms.leave)
		Leave(event);
	else if (event.message_type == fAtoms.drop)
		Drop(event);
}

bool DndTarget::FromCurrentSource(const XClientMessageEvent& event) const
{
	return fPhase != Phase::Idle && ::Window(event.data.l[0]) == fSource && event.window == fWindow;
}

void DndTarget::Enter(const XClientMessageEvent& event)
{
	xdnd::Enter enter;
	if (!xdnd::ParseEnter(event.data.l, &enter))
		return;
	// A drop still waiting for its data gives way to the drag the user makes now.
	// Its source is told, unless it is the one starting again (or its window id
	// now names a new program's window).
	if (fPhase == Phase::Converting && fSource != enter.source)
		Finish(false);
	std::vector<unsigned long> types = enter.types;
	if (enter.typeList)
		ReadTypeList(enter.source, &types);
	fPhase = Phase::Hovering;
	fSource = enter.source;
	fWindow = event.window;
	const bool color = xdnd::ChooseType(types.data(), types.size(), fAtoms.types) == xdnd::kColor;
	const bool files = std::find(types.begin(), types.end(), fAtoms.uriList) != types.end();
	fWanted = color ? fAtoms.types[xdnd::kColor] : files ? fAtoms.uriList : None;
	fAccepting = fWanted != None && fHost.TakesDrops(fWindow);
}

void DndTarget::ReadTypeList(::Window source, std::vector<unsigned long>* types)
{
	Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = NULL;
	int result =
		XGetWindowProperty(fHost.XDisplay(), source, fAtoms.typeList, 0, long(xdnd::kMaxTypes),
						   False, XA_ATOM, &type, &format, &count, &after, &data);
	if (result == Success && type == XA_ATOM && format == 32 && data != NULL) {
		const unsigned long* atoms = reinterpret_cast<const unsigned long*>(data);
		types->assign(atoms, atoms + count);
	}
	if (data != NULL)
		XFree(data);
}

void DndTarget::Position(const XClientMessageEvent& event)
{
	if (!FromCurrentSource(event) || fPhase != Phase::Hovering)
		return;
	xdnd::UnpackPoint(event.data.l[2], &fX, &fY);
	long l[5];
	xdnd::MakeStatus(fWindow, fAccepting, fAtoms.actionCopy, l);
	SendXdnd(fHost.XDisplay(), fSource, fAtoms.status, l);
}

void DndTarget::Leave(const XClientMessageEvent& event)
{
	if (FromCurrentSource(event) && fPhase == Phase::Hovering)
		fPhase = Phase::Idle;
}

void DndTarget::Drop(const XClientMessageEvent& event)
{
	if (!FromCurrentSource(event) || fPhase != Phase::Hovering)
		return;
	if (!fAccepting) {
		Finish(false);
		return;
	}
	::Time time = ::Time(event.data.l[2]);
	XConvertSelection(fHost.XDisplay(), fAtoms.selection, fWanted, fAtoms.dropProperty, fWindow,
					  time);
	XFlush(fHost.XDisplay());
	fPhase = Phase::Converting;
	fDeadline = DndClock::now() + kDndPeerWait;
}

bool DndTarget::HandleSelectionNotify(const XSelectionEvent& event)
{
	if (event.selection != fAtoms.selection)
		return false;
	bool ours =
		fPhase == Phase::Converting && event.requestor == fWindow && event.target == fWanted;
	if (!ours)
		return true;
	SharedOffer offer = event.property != None ? ReadDropData() : NULL;
	host::EventSink* sink = fHost.SinkFor(fWindow);
	if (offer != NULL && sink != NULL) {
		host::Event drop;
		drop.type = host::EventType::Drop;
		drop.when = system_time();
		// The position came in device pixels of the root.
		drop.where = fHost.UnitsAt(fWindow, fX, fY);
		drop.offer = std::move(offer);
		sink->HandleHostEvent(drop);
		Finish(true);
		return true;
	}
	Finish(false);
	return true;
}

SharedOffer DndTarget::ReadDropData()
{
	Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = NULL;
	int result =
		XGetWindowProperty(fHost.XDisplay(), fWindow, fAtoms.dropProperty, 0, kMaxDropLongs, True,
						   AnyPropertyType, &type, &format, &count, &after, &data);
	std::shared_ptr<Offer> offer;
	bool usable = result == Success && data != NULL && type != fAtoms.incr;
	if (usable && fWanted == fAtoms.uriList && format == 8 && after == 0) {
		offer = std::make_shared<Offer>();
		offer->Add(kUriListMimeType, std::string(reinterpret_cast<const char*>(data), count));
	} else if (usable && fWanted != fAtoms.uriList && xdnd::IsColor(format, count)) {
		// Format-16 data comes as an array of shorts, the offer's layout.
		offer = std::make_shared<Offer>();
		offer->Add(kColorMimeType,
				   std::string(reinterpret_cast<const char*>(data), 4 * sizeof(short)));
	}
	if (data != NULL)
		XFree(data);
	return offer;
}

void DndTarget::Finish(bool accepted)
{
	long l[5] = {long(fWindow), accepted ? 1 : 0, accepted ? long(fAtoms.actionCopy) : 0, 0, 0};
	SendXdnd(fHost.XDisplay(), fSource, fAtoms.finished, l);
	fPhase = Phase::Idle;
}

const DndClock::time_point* DndTarget::Deadline() const
{
	return fPhase == Phase::Converting ? &fDeadline : NULL;
}

void DndTarget::OnTimeout(DndClock::time_point now)
{
	if (fPhase == Phase::Converting && now >= fDeadline)
		Finish(false);
}

} // namespace host::x11
