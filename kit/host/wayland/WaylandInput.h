#ifndef HOST_WAYLAND_WAYLAND_INPUT_H
#define HOST_WAYLAND_WAYLAND_INPUT_H

// The seat: pointer and keyboard.
// Implements: buttons with double-click counting, motion, the vertical wheel
// (notches from discrete steps or from every 10 units of motion), enter and
// leave, screen coordinates as the window's origin plus the surface
// position, the pointer snapshot (the compositor keeps sending to the
// pressed window while a button is held), the theme's arrow cursor, keys
// through xkbcommon with the compositor's keymap (mapped read-only; the
// first one compiled when a key or the modifiers first need it), key
// repeat at the compositor's rate on a timerfd, keyboard focus as
// activation, the serial of the latest press for grabs and drags; while
// our own screen pick runs, its overlays' pointer and all keys go to it; a
// pointer or keyboard that goes (with its seat or alone) lets go of the
// buttons and the key it held.
// Lacks: touch, tablets, the horizontal wheel, input methods.

#include "host/Host.h"
#include "host/wayland/WaylandProxy.h"

#include <SupportDefs.h>

#include <memory>
#include <string>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace host::wayland {

class WaylandDisplay;
class WaylandTitleBar;
class WaylandWindow;

class WaylandInput
{
public:
	explicit WaylandInput(WaylandDisplay& display);
	~WaylandInput();
	WaylandInput(const WaylandInput&) = delete;
	WaylandInput& operator=(const WaylandInput&) = delete;

	// Host thread.
	// The seat whose pointer and keyboard are ours, NULL when it went.
	void SetSeat(wl_seat* seat);
	int RepeatFd() const { return fRepeatFd; }
	void OnRepeat();
	uint32 LastSerial() const { return fSerial; }
	WaylandWindow* PointerWindow() const { return fPointerWindow; }
	WaylandWindow* KeyboardWindow() const { return fKeyboardWindow; }
	void ForgetWindow(WaylandWindow* window);
	void ForgetTitleBar(WaylandTitleBar* bar);
	// Buttons held, as far as our pointer knows, and the serial of the
	// latest press, which a drag starts with.
	uint32 Buttons() const { return fButtons; }
	uint32 PressSerial() const { return fPressSerial; }
	// The pointer on a pick's overlay: a crosshair, or no cursor at all.
	void ShowPickCursor(bool shown);
	// A grab of the compositor's took the release.
	void ReleaseButtons();

	// The listeners' entry points.
	void OnCapabilities(uint32 capabilities);
	void OnPointerEnter(uint32 serial, wl_surface* surface, double x, double y);
	void OnPointerLeave(wl_surface* surface);
	void OnPointerMotion(double x, double y);
	void OnPointerButton(uint32 serial, uint32 time, uint32 button, uint32 state);
	void OnPointerAxis(uint32 axis, double value);
	void OnKeymap(uint32 format, int fd, uint32 size);
	void OnKeyboardEnter(uint32 serial, wl_surface* surface);
	void OnKeyboardLeave(wl_surface* surface);
	void OnKey(uint32 serial, uint32 key, uint32 state);
	void OnModifiers(uint32 depressed, uint32 latched, uint32 locked, uint32 group);
	void OnRepeatInfo(int32 rate, int32 delay);

private:
	Event MakeEvent(EventType type) const;
	// Where pointer and key events go: an open menu takes them all.
	WaylandWindow* PointerTarget() const;
	WaylandWindow* KeyTarget() const;
	void SetActive(WaylandWindow* window, bool active);
	void DeliverKey(uint32 key, bool down);
	void ArmRepeat(uint32 key);
	void DisarmRepeat();
	void SetCursor(uint32 serial, const char* name = "left_ptr");
	void PointerGone();
	void KeyboardGone();
	void CompilePendingKeymap();

	WaylandDisplay& fDisplay;
	WaylandProxy<wl_pointer> fPointer;
	WaylandProxy<wl_keyboard> fKeyboard;
	WaylandProxy<wl_cursor_theme> fCursorTheme;
	WaylandProxy<wl_surface> fCursorSurface;
	xkb_context* fXkb = nullptr;
	xkb_keymap* fKeymap = nullptr;
	xkb_state* fState = nullptr;
	std::string fPendingKeymap; // the text of one not compiled yet

	WaylandWindow* fPointerWindow = nullptr;
	WaylandWindow* fKeyboardWindow = nullptr;
	WaylandTitleBar* fPointerBar = nullptr; // the title bar under the pointer
	bool fOnPick = false;
	uint32 fEnterSerial = 0; // of the pointer's enter to a pick's overlay					// the
							 // pointer is on a pick's overlay
	BPoint fLocal;			 // surface coordinates in the pointer's window, in units
	uint32 fButtons = 0;
	uint32 fSerial = 0;
	uint32 fPressSerial = 0;
	double fAxisPending = 0; // wheel motion short of a notch
	struct Click
	{
		uint32 button = 0;
		uint32 time = 0;
		BPoint where;
		int32 count = 0;
	} fClick;

	int fRepeatFd = -1;
	int32 fRepeatRate = 25; // keys per second, 0 for none
	int32 fRepeatDelay = 600;
	uint32 fRepeatKey = 0;
};

} // namespace host::wayland

#endif
