// The seat's pointer and keyboard, and their listeners.

#include "host/wayland/WaylandInput.h"

#include "host/MouseButtons.h"
#include "host/wayland/WaylandDisplay.h"
#include "host/wayland/WaylandDrag.h"
#include "host/wayland/WaylandKeys.h"
#include "host/wayland/WaylandScreenPick.h"
#include "host/wayland/WaylandTitleBar.h"
#include "host/wayland/WaylandWindow.h"
#include "support/KitAssert.h"

#include <InterfaceDefs.h>
#include <OS.h>

#include <wayland-client.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace host::wayland {

namespace {

// Two presses of one button this close in time and space make a double click.
constexpr uint32 kDoubleClickMs = 400;
// In screen units and checked on x and y separately, so a second press 4 to the right and 4 down
// still counts.
constexpr float kDoubleClickDistance = 4;
// Wheel motion in surface units per notch, where the compositor sends no steps.
constexpr double kAxisPerNotch = 10;

WaylandInput* Self(void* data)
{
	return static_cast<WaylandInput*>(data);
}

// The event carries the seat's whole set of capabilities, not the change, so OnCapabilities has to
// compare it with the devices already held.
void SeatCapabilities(void* data, wl_seat*, uint32 capabilities)
{
	Self(data)->OnCapabilities(capabilities);
}

void SeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener = {SeatCapabilities, SeatName};

void PointerEnter(void* data, wl_pointer*, uint32 serial, wl_surface* surface, wl_fixed_t x,
				  wl_fixed_t y)
{
	Self(data)->OnPointerEnter(serial, surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void PointerLeave(void* data, wl_pointer*, uint32, wl_surface* surface)
{
	Self(data)->OnPointerLeave(surface);
}

void PointerMotion(void* data, wl_pointer*, uint32, wl_fixed_t x, wl_fixed_t y)
{
	Self(data)->OnPointerMotion(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void PointerButton(void* data, wl_pointer*, uint32 serial, uint32 time, uint32 button, uint32 state)
{
	Self(data)->OnPointerButton(serial, time, button, state);
}

void PointerAxis(void* data, wl_pointer*, uint32, uint32 axis, wl_fixed_t value)
{
	Self(data)->OnPointerAxis(axis, wl_fixed_to_double(value));
}

// libwayland calls straight through the listener table, so events of no interest still need a
// function here.
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, uint32) {}
void PointerAxisStop(void*, wl_pointer*, uint32, uint32) {}
void PointerAxisDiscrete(void*, wl_pointer*, uint32, int32) {}

const wl_pointer_listener kPointerListener = {
	PointerEnter, PointerLeave,		 PointerMotion,	  PointerButton,	   PointerAxis,
	PointerFrame, PointerAxisSource, PointerAxisStop, PointerAxisDiscrete,
	nullptr, // axis_value120: version 8, not bound
};

// The descriptor is ours from here on; OnKeymap closes it on each of its paths.
void KeyboardKeymap(void* data, wl_keyboard*, uint32 format, int32 fd, uint32 size)
{
	Self(data)->OnKeymap(format, fd, size);
}

void KeyboardEnter(void* data, wl_keyboard*, uint32 serial, wl_surface* surface, wl_array*)
{
	Self(data)->OnKeyboardEnter(serial, surface);
}

void KeyboardLeave(void* data, wl_keyboard*, uint32, wl_surface* surface)
{
	Self(data)->OnKeyboardLeave(surface);
}

void KeyboardKey(void* data, wl_keyboard*, uint32 serial, uint32, uint32 key, uint32 state)
{
	Self(data)->OnKey(serial, key, state);
}

void KeyboardModifiers(void* data, wl_keyboard*, uint32, uint32 depressed, uint32 latched,
					   uint32 locked, uint32 group)
{
	Self(data)->OnModifiers(depressed, latched, locked, group);
}

void KeyboardRepeatInfo(void* data, wl_keyboard*, int32 rate, int32 delay)
{
	Self(data)->OnRepeatInfo(rate, delay);
}

const wl_keyboard_listener kKeyboardListener = {
	KeyboardKeymap, KeyboardEnter,	   KeyboardLeave,
	KeyboardKey,	KeyboardModifiers, KeyboardRepeatInfo,
};

// Splits each time into seconds and nanoseconds, since tv_nsec must stay below one second: 1500
// becomes 1 s and 500000000 ns. A first time of 0 would disarm the timer, and an interval of 0
// would make it fire once only.
itimerspec Milliseconds(int32 first, int32 interval)
{
	itimerspec timer = {};
	timer.it_value.tv_sec = first / 1000;
	timer.it_value.tv_nsec = long(first % 1000) * 1000000;
	timer.it_interval.tv_sec = interval / 1000;
	timer.it_interval.tv_nsec = long(interval % 1000) * 1000000;
	return timer;
}

} // namespace

WaylandInput::WaylandInput(WaylandDisplay& display) : fDisplay(display)
{
	fXkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
	// Nonblocking, so that OnRepeat returns at once when the timer was disarmed or set anew before
	// its read.
	fRepeatFd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
}

WaylandInput::~WaylandInput()
{
	if (fState != nullptr)
		xkb_state_unref(fState);
	if (fKeymap != nullptr)
		xkb_keymap_unref(fKeymap);
	xkb_context_unref(fXkb);
	close(fRepeatFd);
}

// The window pointers here are plain and own nothing, so a window has to be forgotten before it is
// destroyed. A key held for it stops repeating too.
void WaylandInput::ForgetWindow(WaylandWindow* window)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	if (fPointerWindow == window)
		fPointerWindow = nullptr;
	if (fKeyboardWindow == window) {
		fKeyboardWindow = nullptr;
		DisarmRepeat();
	}
}

void WaylandInput::SetSeat(wl_seat* seat)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	// No seat counts as a seat without capabilities, which lets pointer and keyboard go the usual
	// way. With a new seat nothing is created until its first capabilities event arrives.
	if (seat == nullptr)
		return OnCapabilities(0);
	wl_seat_add_listener(seat, &kSeatListener, this);
}

void WaylandInput::OnCapabilities(uint32 capabilities)
{
	bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
	bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
	// A device is created only when none is held and dropped only when one is, so a repeated event
	// with the same capabilities changes nothing.
	if (pointer && fPointer == nullptr) {
		fPointer.Reset(wl_seat_get_pointer(fDisplay.Seat()));
		wl_pointer_add_listener(fPointer, &kPointerListener, this);
	} else if (!pointer && fPointer != nullptr) {
		PointerGone();
	}
	if (keyboard && fKeyboard == nullptr) {
		fKeyboard.Reset(wl_seat_get_keyboard(fDisplay.Seat()));
		wl_keyboard_add_listener(fKeyboard, &kKeyboardListener, this);
	} else if (!keyboard && fKeyboard != nullptr) {
		KeyboardGone();
	}
}

// Buttons held stay held no longer: the window they went to hears them go up.
void WaylandInput::PointerGone()
{
	// This comes before the fields are cleared, because MakeEvent and PointerTarget both read
	// fPointerWindow. During a held drag the release belongs to the drag, so the window hears
	// nothing.
	if (fButtons != 0 && fPointerWindow != nullptr && !fDisplay.Drag().Held()) {
		Event event = MakeEvent(EventType::MouseUp);
		event.buttons = 0;
		PointerTarget()->Deliver(event);
	}
	ReleaseButtons();
	fPointer.Reset();
	fPointerWindow = nullptr;
	fPointerBar = nullptr;
	fOnPick = false;
}

// The key held goes up, and repeats no more; the window loses the keyboard.
void WaylandInput::KeyboardGone()
{
	// Delivered while fKeyboardWindow is still set and before DisarmRepeat clears the key. Only
	// the key set to repeat is remembered, so other held keys get no release.
	if (fRepeatKey != 0)
		DeliverKey(fRepeatKey, false);
	DisarmRepeat();
	fKeyboard.Reset();
	if (fKeyboardWindow != nullptr)
		SetActive(fKeyboardWindow, false);
	fKeyboardWindow = nullptr;
}

Event WaylandInput::MakeEvent(EventType type) const
{
	Event event;
	event.type = type;
	event.when = system_time();
	// Pointer positions arrive relative to the surface; adding the window's origin makes them
	// screen positions. With the origin at (100, 50) and the pointer at (12, 7), the event says
	// (112, 57).
	event.where = fLocal;
	if (fPointerWindow != nullptr)
		event.where += fPointerWindow->Origin();
	event.buttons = fButtons;
	// Until a keymap has compiled there is no state to ask, and events carry no modifiers.
	event.modifiers = fState != nullptr ? TranslateModifiers(fState) : 0;
	return event;
}

// An open menu takes the pointer's events while the pointer is over any of our windows. The
// position still comes from the window really under the pointer. Null when the pointer is over
// none of them, so callers check fPointerWindow first.
WaylandWindow* WaylandInput::PointerTarget() const
{
	WaylandWindow* menu = fDisplay.OpenPopUp();
	return menu != nullptr && fPointerWindow != nullptr ? menu : fPointerWindow;
}

// Unlike the pointer's target, an open menu gets the keys even when no window of ours has the
// keyboard.
WaylandWindow* WaylandInput::KeyTarget() const
{
	WaylandWindow* menu = fDisplay.OpenPopUp();
	return menu != nullptr ? menu : fKeyboardWindow;
}

// The pointer.

void WaylandInput::ForgetTitleBar(WaylandTitleBar* bar)
{
	if (fPointerBar == bar)
		fPointerBar = nullptr;
}

void WaylandInput::OnPointerEnter(uint32 serial, wl_surface* surface, double x, double y)
{
	WaylandScreenPick* pick = fDisplay.ScreenPick();
	fOnPick = pick != nullptr && pick->Owns(surface);
	if (fOnPick) {
		fPointerWindow = nullptr;
		fPointerBar = nullptr;
		// Setting a cursor needs the serial of the enter, and the pick may show or hide its
		// crosshair later, so the serial is kept.
		fEnterSerial = serial;
		ShowPickCursor(pick->OnPointerEnter(surface, x, y));
		return;
	}
	fPointerWindow = fDisplay.WindowOf(surface);
	fPointerBar = fDisplay.TitleBarOf(surface);
	// floor rather than a cast, which rounds toward zero: -0.5 has to become -1, outside the
	// window, and not 0, inside it.
	fLocal = BPoint(float(floor(x)), float(floor(y)));
	// Entering a surface leaves the cursor's image undefined, so it is set on each enter.
	SetCursor(serial);
	// The compositor's drag grab has ended, whether or not it told the source.
	if (fDisplay.Drag().Held())
		fDisplay.Drag().PointerBack();
	// After PointerBack, which clears fButtons, so the press that began the drag is not reported
	// as still down.
	if (fPointerWindow != nullptr)
		fDisplay.UpdatePointer(MakeEvent(EventType::MouseMoved).where, fButtons);
}

void WaylandInput::OnPointerLeave(wl_surface* surface)
{
	WaylandScreenPick* pick = fDisplay.ScreenPick();
	if (pick != nullptr && pick->Owns(surface))
		fOnPick = false;
	// Cleared only when the surface left is the one recorded, so a leave for another surface does
	// not drop the current window.
	if (fPointerWindow != nullptr && fDisplay.WindowOf(surface) == fPointerWindow)
		fPointerWindow = nullptr;
	if (fPointerBar != nullptr && fDisplay.TitleBarOf(surface) == fPointerBar)
		fPointerBar = nullptr;
}

void WaylandInput::OnPointerMotion(double x, double y)
{
	if (WaylandScreenPick* pick = fDisplay.ScreenPick(); pick != nullptr && fOnPick)
		return pick->OnPointerMotion(x, y);
	fLocal = BPoint(float(floor(x)), float(floor(y)));
	if (fPointerWindow == nullptr)
		return;
	Event event = MakeEvent(EventType::MouseMoved);
	fDisplay.UpdatePointer(event.where, fButtons);
	// The display still learns the position, but a window gets no moves while its drag is held.
	if (fDisplay.Drag().Held())
		return;
	PointerTarget()->Deliver(event);
}

void WaylandInput::OnPointerButton(uint32 serial, uint32 time, uint32 button, uint32 state)
{
	uint32 bit = ButtonFromLinux(button);
	if (bit == 0)
		return;
	bool press = state == WL_POINTER_BUTTON_STATE_PRESSED;
	// The pick takes the button before fButtons and the serials change, so nothing of its clicks
	// stays behind as a held button.
	if (WaylandScreenPick* pick = fDisplay.ScreenPick(); pick != nullptr && fOnPick)
		return pick->OnPointerButton(press);
	fButtons = press ? fButtons | bit : fButtons & ~bit;
	if (press) {
		// fSerial follows the latest press, key press or keyboard enter; fPressSerial changes with
		// button presses alone, so a key pressed meanwhile does not replace it.
		fSerial = serial;
		fPressSerial = serial;
	}
	// With a menu open the title bar does not act, and the press goes on to the code below.
	if (fPointerBar != nullptr && press && bit == B_PRIMARY_MOUSE_BUTTON &&
		fDisplay.OpenPopUp() == nullptr) {
		fButtons &= ~bit; // the compositor's move takes the release
		fPointerBar->OnPress(fLocal.x, serial);
		return;
	}
	if (fPointerBar != nullptr && press && bit == B_SECONDARY_MOUSE_BUTTON &&
		fDisplay.OpenPopUp() == nullptr) {
		fButtons &= ~bit; // the compositor's menu takes the release
		fPointerBar->OnSecondaryPress(fLocal.x, fLocal.y, serial);
		return;
	}
	if (fPointerWindow == nullptr)
		return;
	if (fDisplay.Drag().Held()) {
		BPoint where = MakeEvent(EventType::MouseUp).where;
		fDisplay.UpdatePointer(where, fButtons);
		// With several buttons down, only the last one coming up ends the drag. The window then
		// gets the drop in place of a MouseUp.
		if (fButtons == 0)
			fDisplay.Drag().ReleasedUnderUs(where);
		return;
	}
	Event event = MakeEvent(press ? EventType::MouseDown : EventType::MouseUp);
	if (press) {
		// Unsigned subtraction keeps the interval right when the millisecond clock wraps: a press
		// at 16 after one at 4294967280 is 32 ms later. Each press is measured against the one
		// before it, not the first, so a third quick press counts 3.
		bool again = fClick.button == button && time - fClick.time <= kDoubleClickMs &&
					 fabsf(event.where.x - fClick.where.x) <= kDoubleClickDistance &&
					 fabsf(event.where.y - fClick.where.y) <= kDoubleClickDistance;
		fClick = {button, time, event.where, again ? fClick.count + 1 : 1};
	}
	// A release carries the count of its own press. If another button was pressed in between, it
	// counts as 1.
	event.clicks = fClick.button == button ? fClick.count : 1;
	fDisplay.UpdatePointer(event.where, fButtons);
	PointerTarget()->Deliver(event);
}

void WaylandInput::OnPointerAxis(uint32 axis, double value)
{
	if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL || fPointerWindow == nullptr)
		return;
	// Small motions add up until they make a notch, and the rest is kept for later. A value of 25
	// sends two steps and leaves 5; a following -15 makes that -10, which sends one step back and
	// leaves 0.
	fAxisPending += value;
	while (fabs(fAxisPending) >= kAxisPerNotch) {
		float step = fAxisPending > 0 ? 1 : -1;
		fAxisPending -= step * kAxisPerNotch;
		Event event = MakeEvent(EventType::MouseWheel);
		event.wheelDelta = step;
		PointerTarget()->Deliver(event);
	}
}

void WaylandInput::SetCursor(uint32 serial, const char* name)
{
	int32 scale = fDisplay.Scale();
	// Theme and surface are made on first use and kept for later cursors.
	if (fCursorTheme == nullptr) {
		const char* size = getenv("XCURSOR_SIZE");
		// A size that is missing, not a number or not positive becomes 24. The theme is loaded in
		// buffer pixels, so 24 at scale 2 asks for 48.
		int pixels = size != nullptr && atoi(size) > 0 ? atoi(size) : 24;
		fCursorTheme.Reset(
			wl_cursor_theme_load(getenv("XCURSOR_THEME"), pixels * scale, fDisplay.Shm()));
		fCursorSurface.Reset(wl_compositor_create_surface(fDisplay.Compositor()));
	}
	wl_cursor* cursor =
		fCursorTheme != nullptr ? wl_cursor_theme_get_cursor(fCursorTheme, name) : nullptr;
	if (cursor == nullptr || cursor->image_count == 0) {
		// Without a usable image the pointer is hidden, as a null surface means no cursor.
		wl_pointer_set_cursor(fPointer, serial, nullptr, 0, 0);
		return;
	}
	// Only the first image is shown, so an animated cursor stands still. Its buffer belongs to the
	// theme and must not be destroyed here.
	wl_cursor_image* image = cursor->images[0];
	wl_surface_set_buffer_scale(fCursorSurface, scale);
	wl_surface_attach(fCursorSurface, wl_cursor_image_get_buffer(image), 0, 0);
	wl_surface_damage_buffer(fCursorSurface, 0, 0, int32(image->width), int32(image->height));
	wl_surface_commit(fCursorSurface);
	// The hot spot is given in surface units while the image counts pixels: pixel 10 at scale 2
	// becomes 5.
	wl_pointer_set_cursor(fPointer, serial, fCursorSurface, int32(image->hotspot_x) / scale,
						  int32(image->hotspot_y) / scale);
}

void WaylandInput::ShowPickCursor(bool shown)
{
	if (fPointer == nullptr)
		return;
	if (shown)
		SetCursor(fEnterSerial, "crosshair");
	else
		wl_pointer_set_cursor(fPointer, fEnterSerial, nullptr, 0, 0);
}

// Clears the buttons without telling a window, for releases that the compositor kept to itself. A
// caller that owes a window a MouseUp delivers it first, as PointerGone does. The position is read
// back from the display so that only the buttons change there.
void WaylandInput::ReleaseButtons()
{
	fButtons = 0;
	BPoint where;
	fDisplay.GetPointer(&where, nullptr);
	fDisplay.UpdatePointer(where, 0);
}

// The keyboard.

void WaylandInput::OnKeymap(uint32 format, int fd, uint32 size)
{
	if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
		close(fd);
		return;
	}
	// The mapping outlives the descriptor, which can therefore be closed before the result is
	// checked.
	void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
	close(fd);
	if (map == MAP_FAILED)
		return;
	// One still waiting goes first, so the last that compiles wins as before.
	CompilePendingKeymap();
	const char* text = static_cast<const char*>(map);
	// The text normally ends in a zero byte; strnlen stops at the mapping's size if there is none.
	fPendingKeymap.assign(text, strnlen(text, size));
	munmap(map, size);
	// The first one waits for a key or the modifiers: compiling it takes
	// longer than the first frame, which would otherwise wait behind it.
	if (fKeymap != nullptr)
		CompilePendingKeymap();
}

// Anything that reads fKeymap or fState for a key or modifier event calls this first. With nothing
// waiting it returns at once, and a keymap that fails to compile leaves the old one in use.
void WaylandInput::CompilePendingKeymap()
{
	if (fPendingKeymap.empty())
		return;
	xkb_keymap* keymap =
		xkb_keymap_new_from_buffer(fXkb, fPendingKeymap.data(), fPendingKeymap.size(),
								   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
	// The swap gives the text's memory back, which clear() need not do. It happens before the
	// result is checked, so a bad keymap is not tried again at each key.
	std::string().swap(fPendingKeymap);
	if (keymap == nullptr)
		return;
	if (fState != nullptr)
		xkb_state_unref(fState);
	if (fKeymap != nullptr)
		xkb_keymap_unref(fKeymap);
	fKeymap = keymap;
	// The new state starts with no modifiers down; the next modifiers event fills it.
	fState = xkb_state_new(keymap);
	// The compile's scratch (half a megabyte in this thread's arena) handed
	// back now rather than kept resident for the program's life.
	malloc_trim(0);
}

void WaylandInput::SetActive(WaylandWindow* window, bool active)
{
	// Menus are not told of activation, and below only normal windows are noted as the active one.
	if (window == nullptr || window->Kind() == WindowKind::PopUp)
		return;
	if (active && window->Kind() == WindowKind::Normal)
		fDisplay.NoteActive(window);
	Event event;
	event.type = active ? EventType::Activated : EventType::Deactivated;
	event.when = system_time();
	window->Deliver(event);
}

void WaylandInput::OnKeyboardEnter(uint32 serial, wl_surface* surface)
{
	fSerial = serial;
	fKeyboardWindow = fDisplay.WindowOf(surface);
	SetActive(fKeyboardWindow, true);
}

void WaylandInput::OnKeyboardLeave(wl_surface* surface)
{
	// Comes first, so that a key still held does not go on repeating after the keyboard has moved
	// elsewhere.
	DisarmRepeat();
	WaylandWindow* window = fDisplay.WindowOf(surface);
	if (window == fKeyboardWindow)
		fKeyboardWindow = nullptr;
	SetActive(window, false);
}

void WaylandInput::OnKey(uint32 serial, uint32 key, uint32 state)
{
	// Has to precede the repeat test, which needs the keymap; otherwise the first key would be
	// lost.
	CompilePendingKeymap();
	bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
	if (down)
		fSerial = serial;
	// xkb numbers keys from 8, the kernel from 0.
	uint32 code = key + 8;
	// A key that does not repeat leaves a running repeat alone, so pressing Shift while a letter
	// repeats changes the letter's case. A second repeating key takes the timer over, and
	// releasing the first then no longer stops it.
	if (down && fKeymap != nullptr && xkb_keymap_key_repeats(fKeymap, code))
		ArmRepeat(code);
	else if (!down && code == fRepeatKey)
		DisarmRepeat();
	DeliverKey(code, down);
}

// Serves real keys and the timer's repeats alike. The text is worked out anew each time from the
// current modifiers.
void WaylandInput::DeliverKey(uint32 code, bool down)
{
	if (fState == nullptr)
		return;
	WaylandWindow* target = KeyTarget();
	// The pick's overlay has the keyboard; a key with Ctrl ends the pick and
	// goes on to our window, so its shortcuts still work.
	if (WaylandScreenPick* pick = fDisplay.ScreenPick()) {
		// Releases are swallowed for as long as the pick is open.
		if (!down)
			return;
		const xkb_keysym_t keysym = xkb_state_key_get_one_sym(fState, code);
		// Ctrl itself arrives as a key press before the shortcut's letter, so modifier keys go to
		// the pick instead of ending it.
		const bool modifier = keysym >= XKB_KEY_Shift_L && keysym <= XKB_KEY_Hyper_R;
		if (modifier || (TranslateModifiers(fState) & B_CONTROL_KEY) == 0)
			return pick->OnKey(keysym);
		pick->Cancel();
		target = fDisplay.OwnerWindow();
	}
	if (target == nullptr)
		return;
	Event event = MakeEvent(down ? EventType::KeyDown : EventType::KeyUp);
	event.numBytes = TranslateKey(fState, code, event.bytes, int32(sizeof(event.bytes)));
	event.rawKey = code;
	// Function keys all carry the same single byte; rawKey is replaced to say which one it was.
	if (uint32 function = FunctionKeyCode(fState, code)) {
		event.bytes[0] = B_FUNCTION_KEY;
		event.bytes[1] = '\0';
		event.numBytes = 1;
		event.rawKey = function;
	}
	// Keys that yield no bytes are not delivered.
	if (event.numBytes > 0)
		target->Deliver(event);
}

void WaylandInput::OnModifiers(uint32 depressed, uint32 latched, uint32 locked, uint32 group)
{
	// Without this the first masks would find no state and be dropped, and a modifier already down
	// would be missed.
	CompilePendingKeymap();
	if (fState != nullptr)
		xkb_state_update_mask(fState, depressed, latched, locked, 0, 0, group);
}

void WaylandInput::OnRepeatInfo(int32 rate, int32 delay)
{
	fRepeatRate = std::max<int32>(rate, 0);
	// At least 1, because a first time of 0 would disarm the timer instead of firing at once.
	fRepeatDelay = std::max<int32>(delay, 1);
}

void WaylandInput::ArmRepeat(uint32 code)
{
	if (fRepeatRate == 0)
		return;
	fRepeatKey = code;
	// A rate of 25 keys a second gives 40 ms. Above 1000 the division gives 0, which would stop
	// the repeat after one key, so it is raised to 1.
	itimerspec timer = Milliseconds(fRepeatDelay, std::max<int32>(1000 / fRepeatRate, 1));
	timerfd_settime(fRepeatFd, 0, &timer, nullptr);
}

void WaylandInput::DisarmRepeat()
{
	// 0 can mean no key because xkb codes here start at 8.
	fRepeatKey = 0;
	itimerspec timer = {};
	timerfd_settime(fRepeatFd, 0, &timer, nullptr);
}

void WaylandInput::OnRepeat()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	uint64_t expirations = 0;
	// Reading resets the timer's count. The count itself is not used: after a delay, several
	// missed repeats become one key press instead of a burst.
	if (read(fRepeatFd, &expirations, sizeof(expirations)) != sizeof(expirations))
		return;
	if (fRepeatKey != 0)
		DeliverKey(fRepeatKey, true);
}

} // namespace host::wayland
