// A test tool for the X11 scripts: another client meddling with ours.
//   meddler take SELECTION            own the selection, then leave at once
//   meddler hold SELECTION            own it, print "holding", answer nothing, never leave
//   meddler destroy WINDOW            destroy another client's window
//   meddler configure WINDOW X Y      send it a made-up ConfigureNotify placing it at X, Y

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

::Window OwnWindow(::Display* display)
{
	return XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
}

bool Take(::Display* display, const char* name)
{
	Atom selection = XInternAtom(display, name, False);
	::Window window = OwnWindow(display);
	XSetSelectionOwner(display, selection, window, CurrentTime);
	return XGetSelectionOwner(display, selection) == window;
}

int Hold(::Display* display, const char* name)
{
	if (!Take(display, name))
		return 1;
	printf("holding\n");
	fflush(stdout);
	for (;;) {
		XEvent event;
		XNextEvent(display, &event);
	}
}

int Destroy(::Display* display, const char* id)
{
	XDestroyWindow(display, strtoul(id, NULL, 0));
	XSync(display, False);
	return 0;
}

int Configure(::Display* display, const char* id, const char* x, const char* y)
{
	::Window window = strtoul(id, NULL, 0);
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(display, window, &attributes))
		return 1;
	XEvent event = {};
	XConfigureEvent& e = event.xconfigure;
	e.type = ConfigureNotify;
	e.event = e.window = window;
	e.x = atoi(x);
	e.y = atoi(y);
	e.width = attributes.width;
	e.height = attributes.height;
	XSendEvent(display, window, False, StructureNotifyMask, &event);
	XSync(display, False);
	return 0;
}

int Run(::Display* display, int argc, char** argv)
{
	std::string command = argv[1];
	if (command == "take" && argc == 3)
		return Take(display, argv[2]) ? 0 : 1;
	if (command == "hold" && argc == 3)
		return Hold(display, argv[2]);
	if (command == "destroy" && argc == 3)
		return Destroy(display, argv[2]);
	if (command == "configure" && argc == 5)
		return Configure(display, argv[2], argv[3], argv[4]);
	fprintf(stderr, "meddler: bad arguments\n");
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 2) {
		fprintf(stderr, "usage: meddler take SEL | hold SEL | destroy ID | configure ID X Y\n");
		return 2;
	}
	::Display* display = XOpenDisplay(NULL);
	if (display == NULL) {
		fprintf(stderr, "meddler: cannot open display\n");
		return 2;
	}
	int status = Run(display, argc, argv);
	XCloseDisplay(display);
	return status;
}
