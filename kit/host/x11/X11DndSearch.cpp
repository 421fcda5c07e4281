// Finding the window a drag is over.
// Implements: the top-level under the pointer (our drag icon skipped), then a
// walk down to one of our windows, an XdndAware window or a client (WM_STATE).
// Lacks: XdndProxy.

#include "host/x11/X11DndParts.h"

#include <X11/Xatom.h>

namespace host::x11 {

namespace {

// Deeper than any window manager's frames and any toolkit's nesting we meet.
constexpr int kMaxDepth = 16;

bool Contains(const XWindowAttributes& a, int32 x, int32 y)
{
	int32 border = a.border_width;
	return a.map_state == IsViewable && x >= a.x - border && y >= a.y - border &&
		   x < a.x + a.width + border && y < a.y + a.height + border;
}

} // namespace

::Window DndSource::ChildAt(::Window parent, int32 x, int32 y)
{
	int dx, dy;
	::Window child = None;
	if (!XTranslateCoordinates(fHost.XDisplay(), fHost.Root(), parent, x, y, &dx, &dy, &child))
		return None;
	return child;
}

::Window DndSource::TopLevelAt(int32 x, int32 y)
{
	::Window root = fHost.Root();
	::Window top = ChildAt(root, x, y);
	if (top != fIcon || fIcon == None)
		return top;
	// The server found the icon after all: walk the stack from the top ourselves.
	::Display* display = fHost.XDisplay();
	::Window rootReturn, parent;
	::Window* children = NULL;
	unsigned int count = 0;
	if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
		return None;
	::Window found = None;
	for (unsigned int i = count; i-- > 0 && found == None;) {
		XWindowAttributes attributes;
		if (children[i] == fIcon || !XGetWindowAttributes(display, children[i], &attributes))
			continue;
		if (attributes.c_class == InputOutput && Contains(attributes, x, y))
			found = children[i];
	}
	if (children != NULL)
		XFree(children);
	return found;
}

long DndSource::AwareVersion(::Window window)
{
	Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = NULL;
	int result = XGetWindowProperty(fHost.XDisplay(), window, fAtoms.aware, 0, 1, False, XA_ATOM,
									&type, &format, &count, &after, &data);
	long version = 0;
	if (result == Success && type == XA_ATOM && format == 32 && count >= 1 && data != NULL)
		version = reinterpret_cast<const long*>(data)[0];
	if (data != NULL)
		XFree(data);
	return version;
}

bool DndSource::HasWmState(::Window window)
{
	Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = NULL;
	int result = XGetWindowProperty(fHost.XDisplay(), window, fAtoms.wmState, 0, 0, False,
									AnyPropertyType, &type, &format, &count, &after, &data);
	if (data != NULL)
		XFree(data);
	return result == Success && type != None;
}

DndSource::Target DndSource::FindTarget(int32 x, int32 y)
{
	::Window window = TopLevelAt(x, y);
	for (int depth = 0; window != None && depth < kMaxDepth; depth++) {
		if (host::EventSink* sink = fHost.SinkFor(window))
			return Target{window, sink, 0};
		long version = AwareVersion(window);
		// We speak 5; older peers from 3 on understand what we send.
		if (version >= 3)
			return Target{window, NULL, std::min<long>(version, xdnd::kVersion)};
		if (HasWmState(window))
			return Target{window, NULL, 0};
		window = ChildAt(window, x, y);
	}
	return Target{};
}

} // namespace host::x11
