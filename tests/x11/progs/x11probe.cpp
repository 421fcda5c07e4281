// A test tool for the X11 scripts: what a window manager or another client
// would do, in the few forms the scripts need.
//   x11probe close WINDOW          send WM_DELETE_WINDOW
//   x11probe wm-close WINDOW       ask the window manager to close it (_NET_CLOSE_WINDOW)
//   x11probe clip-get [SELECTION [TARGET]]
//                                  print CLIPBOARD (or SELECTION) as UTF8_STRING (or TARGET):
//                                  text as it is, INTEGER as a number, ATOM as names, one a line
//   x11probe clip-set TEXT         own CLIPBOARD until another client takes it
//   x11probe clip-mute [SELECTION] own CLIPBOARD (or SELECTION) and never answer a request
//   x11probe clip-manager          own CLIPBOARD_MANAGER as a clipboard manager does: on
//                                  SAVE_TARGETS fetch UTF8_STRING with MULTIPLE, print
//                                  "saved TEXT", answer, and serve the text on CLIPBOARD
//                                  once its owner is gone
//   x11probe wait-owner SELECTION [PREVIOUS]
//                                  wait (5 s) until the selection has an owner, not PREVIOUS
//   x11probe owner SELECTION       print the owner's id, 0x0 for none
//   x11probe grabs                 print "pointer free|held keyboard free|held"
//   x11probe key WINDOW KEYSYM     a press and release of KEYSYM sent to WINDOW itself,
//                                  as the server hands a key to the focus
//   x11probe popup-cycle           print "watching", then wait (10 s each) until an
//                                  override-redirect window (a menu, a drag icon) is mapped,
//                                  and until it is unmapped again

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

bool WaitForEvent(::Display* display, int timeoutMs)
{
	if (XPending(display) > 0)
		return true;
	pollfd fd = {ConnectionNumber(display), POLLIN, 0};
	return poll(&fd, 1, timeoutMs) > 0;
}

int Close(::Display* display, const char* id)
{
	::Window window = strtoul(id, NULL, 0);
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
	event.xclient.data.l[1] = CurrentTime;
	XSendEvent(display, window, False, NoEventMask, &event);
	XSync(display, False);
	return 0;
}

// What a pager or a task bar does; the manager then closes the window its own way.
int WmClose(::Display* display, const char* id)
{
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = strtoul(id, NULL, 0);
	event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = CurrentTime;
	event.xclient.data.l[1] = 2; // from a pager: a direct request of the user
	XSendEvent(display, DefaultRootWindow(display), False,
			   SubstructureRedirectMask | SubstructureNotifyMask, &event);
	XSync(display, False);
	return 0;
}

// Words of a format 32 property: as numbers, or as atom names.
void PrintWords(::Display* display, Atom type, const unsigned char* data, unsigned long count)
{
	const long* words = reinterpret_cast<const long*>(data);
	for (unsigned long i = 0; i < count; i++) {
		if (type != XA_ATOM) {
			printf("%ld\n", words[i]);
			continue;
		}
		char* name = XGetAtomName(display, Atom(words[i]));
		printf("%s\n", name != NULL ? name : "?");
		if (name != NULL)
			XFree(name);
	}
}

int ClipGet(::Display* display, const char* selectionName, const char* targetName)
{
	::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
	Atom selection = XInternAtom(display, selectionName, False);
	Atom target = XInternAtom(display, targetName, False);
	Atom property = XInternAtom(display, "X11PROBE", False);
	XConvertSelection(display, selection, target, property, window, CurrentTime);
	XFlush(display);
	while (WaitForEvent(display, 3000)) {
		XEvent event;
		XNextEvent(display, &event);
		if (event.type != SelectionNotify)
			continue;
		if (event.xselection.property == None)
			return 1;
		Atom type;
		int format;
		unsigned long count, after;
		unsigned char* data = NULL;
		XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type,
						   &format, &count, &after, &data);
		if (data != NULL) {
			if (format == 32)
				PrintWords(display, type, data, count);
			else
				fwrite(data, 1, count, stdout);
			XFree(data);
		}
		return 0;
	}
	return 1;
}

void Answer(::Display* display, const XSelectionRequestEvent& request, const std::string& text)
{
	Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
	Atom targets = XInternAtom(display, "TARGETS", False);
	XSelectionEvent reply = {};
	reply.type = SelectionNotify;
	reply.requestor = request.requestor;
	reply.selection = request.selection;
	reply.target = request.target;
	reply.time = request.time;
	reply.property = request.property == None ? request.target : request.property;
	if (request.target == targets) {
		Atom offered[] = {targets, utf8, XA_STRING};
		XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
						reinterpret_cast<unsigned char*>(offered), 3);
	} else if (request.target == utf8 || request.target == XA_STRING) {
		XChangeProperty(display, request.requestor, reply.property, request.target, 8,
						PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
						text.size());
		// Once the answer is on its way, so a script knows the requestor has it.
		printf("served %zu bytes\n", text.size());
		fflush(stdout);
	} else {
		reply.property = None;
	}
	XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
	XFlush(display);
}

int ClipSetOn(::Display* display, ::Window window, const char* text)
{
	Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
	XSetSelectionOwner(display, clipboard, window, CurrentTime);
	if (XGetSelectionOwner(display, clipboard) != window)
		return 1;
	for (;;) {
		XEvent event;
		XNextEvent(display, &event);
		if (event.type == SelectionClear)
			return 0;
		if (event.type == SelectionRequest)
			Answer(display, event.xselectionrequest, text);
	}
}

int ClipSet(::Display* display, const char* text)
{
	return ClipSetOn(display,
					 XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0),
					 text);
}

int ClipMute(::Display* display, const char* selection)
{
	::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
	XSetSelectionOwner(display, XInternAtom(display, selection, False), window, CurrentTime);
	for (;;) {
		XEvent event;
		XNextEvent(display, &event);
		if (event.type == SelectionClear)
			return 0;
	}
}

// Our text of a MULTIPLE conversion of UTF8_STRING on CLIPBOARD; false without one.
bool FetchWithMultiple(::Display* display, ::Window window, ::Time time, std::string* text)
{
	Atom pairsProperty = XInternAtom(display, "X11PROBE_PAIRS", False);
	Atom dataProperty = XInternAtom(display, "X11PROBE_DATA", False);
	long pairs[2] = {long(XInternAtom(display, "UTF8_STRING", False)), long(dataProperty)};
	XChangeProperty(display, window, pairsProperty, XInternAtom(display, "ATOM_PAIR", False), 32,
					PropModeReplace, reinterpret_cast<unsigned char*>(pairs), 2);
	XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False),
					  XInternAtom(display, "MULTIPLE", False), pairsProperty, window, time);
	XFlush(display);
	while (WaitForEvent(display, 3000)) {
		XEvent event;
		XNextEvent(display, &event);
		if (event.type != SelectionNotify || event.xselection.property == None)
			continue;
		Atom type;
		int format;
		unsigned long count, after;
		unsigned char* data = NULL;
		XGetWindowProperty(display, window, pairsProperty, 0, 2, True, AnyPropertyType, &type,
						   &format, &count, &after, &data);
		const bool served = data != NULL && format == 32 && count == 2 &&
							reinterpret_cast<const long*>(data)[1] == long(dataProperty);
		if (data != NULL)
			XFree(data);
		if (!served)
			return false;
		XGetWindowProperty(display, window, dataProperty, 0, 1 << 20, True, AnyPropertyType, &type,
						   &format, &count, &after, &data);
		if (data == NULL)
			return false;
		text->assign(reinterpret_cast<const char*>(data), count);
		XFree(data);
		return true;
	}
	return false;
}

int ClipManager(::Display* display)
{
	::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
	Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
	Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
	XSetSelectionOwner(display, manager, window, CurrentTime);
	for (;;) {
		XEvent event;
		XNextEvent(display, &event);
		if (event.type != SelectionRequest || event.xselectionrequest.selection != manager)
			continue;
		const XSelectionRequestEvent request = event.xselectionrequest;
		std::string text;
		const bool saved = FetchWithMultiple(display, window, request.time, &text);
		XSelectionEvent reply = {};
		reply.type = SelectionNotify;
		reply.requestor = request.requestor;
		reply.selection = manager;
		reply.target = request.target;
		reply.time = request.time;
		reply.property = saved ? request.property : None;
		XSendEvent(display, request.requestor, False, NoEventMask,
				   reinterpret_cast<XEvent*>(&reply));
		XFlush(display);
		if (!saved)
			continue;
		printf("saved %s\n", text.c_str());
		fflush(stdout);
		// The owner goes away once it has the answer; then the text is ours to serve.
		for (int tries = 0; tries < 500 && XGetSelectionOwner(display, clipboard) != None; tries++)
			usleep(10000);
		return ClipSetOn(display, window, text.c_str());
	}
}

// `previous` is the owner before the caller started a new one, so an owner that has not
// yet let go is not taken for the new one.
int WaitOwner(::Display* display, const char* name, ::Window previous)
{
	Atom selection = XInternAtom(display, name, False);
	for (int tries = 0; tries < 500; tries++) {
		::Window owner = XGetSelectionOwner(display, selection);
		if (owner != None && owner != previous)
			return 0;
		usleep(10000);
	}
	return 1;
}

int Owner(::Display* display, const char* name)
{
	printf("0x%lx\n", XGetSelectionOwner(display, XInternAtom(display, name, False)));
	return 0;
}

// Another client holds a grab when ours fails with AlreadyGrabbed.
int Grabs(::Display* display)
{
	::Window root = DefaultRootWindow(display);
	int pointer = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
							   None, None, CurrentTime);
	int keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
	XUngrabPointer(display, CurrentTime);
	XUngrabKeyboard(display, CurrentTime);
	XSync(display, False);
	printf("pointer %s keyboard %s\n", pointer == AlreadyGrabbed ? "held" : "free",
		   keyboard == AlreadyGrabbed ? "held" : "free");
	return 0;
}

// Whatever grabs are in place: the key lands on that window and no other.
int Key(::Display* display, const char* id, const char* name)
{
	const KeySym keysym = XStringToKeysym(name);
	if (keysym == NoSymbol)
		return 2;
	::Window window = strtoul(id, NULL, 0);
	::Window root = DefaultRootWindow(display);
	XEvent event = {};
	XKeyEvent& key = event.xkey;
	key.display = display;
	key.window = window;
	key.root = root;
	key.subwindow = None;
	key.time = CurrentTime;
	key.same_screen = True;
	key.keycode = XKeysymToKeycode(display, keysym);
	for (int type : {KeyPress, KeyRelease}) {
		key.type = type;
		XSendEvent(display, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask,
				   &event);
	}
	XSync(display, False);
	return 0;
}

// Started before what maps the window, and says so once it is listening: a window that
// comes and goes at once is still seen. A window destroyed while mapped is unmapped first.
int PopUpCycle(::Display* display)
{
	::Window root = DefaultRootWindow(display);
	XSelectInput(display, root, SubstructureNotifyMask);
	XSync(display, False);
	printf("watching\n");
	fflush(stdout);
	::Window popUp = None;
	for (;;) {
		if (!WaitForEvent(display, 10000))
			return 1;
		XEvent event;
		XNextEvent(display, &event);
		if (popUp == None && event.type == MapNotify && event.xmap.override_redirect)
			popUp = event.xmap.window;
		else if (popUp != None && event.type == UnmapNotify && event.xunmap.window == popUp)
			return 0;
	}
}

int Run(::Display* display, int argc, char** argv)
{
	std::string command = argv[1];
	if (command == "close" && argc == 3)
		return Close(display, argv[2]);
	if (command == "wm-close" && argc == 3)
		return WmClose(display, argv[2]);
	if (command == "clip-get" && argc <= 4)
		return ClipGet(display, argc > 2 ? argv[2] : "CLIPBOARD",
					   argc > 3 ? argv[3] : "UTF8_STRING");
	if (command == "clip-set" && argc == 3)
		return ClipSet(display, argv[2]);
	if (command == "clip-mute" && argc <= 3)
		return ClipMute(display, argc == 3 ? argv[2] : "CLIPBOARD");
	if (command == "clip-manager")
		return ClipManager(display);
	if (command == "wait-owner" && (argc == 3 || argc == 4))
		return WaitOwner(display, argv[2], argc == 4 ? strtoul(argv[3], NULL, 0) : None);
	if (command == "owner" && argc == 3)
		return Owner(display, argv[2]);
	if (command == "grabs")
		return Grabs(display);
	if (command == "key" && argc == 4)
		return Key(display, argv[2], argv[3]);
	if (command == "popup-cycle")
		return PopUpCycle(display);
	fprintf(stderr, "x11probe: bad arguments\n");
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 2) {
		fprintf(stderr, "usage: x11probe close ID | wm-close ID | clip-get [SEL [TARGET]] | "
						"clip-set TEXT | clip-mute | "
						"wait-owner SEL [PREVIOUS] | owner SEL | grabs | popup-cycle\n");
		return 2;
	}
	::Display* display = XOpenDisplay(NULL);
	if (display == NULL) {
		fprintf(stderr, "x11probe: cannot open display\n");
		return 2;
	}
	int status = Run(display, argc, argv);
	XCloseDisplay(display);
	return status;
}
