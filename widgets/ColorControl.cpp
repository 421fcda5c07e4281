#include "ColorControl.h"

#include "BevelGrays.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <Window.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr uint8 rgb_color::*kChannelByte[3] = {&rgb_color::red, &rgb_color::green,
											   &rgb_color::blue};

constexpr bigtime_t kTrackingInterval = 20000;

// What a tracking thread holds. The messenger fails to lock once the window is
// gone, so a thread outliving its window never touches the freed slider.
struct Tracking
{
	BMessenger window;
	BLooper* looper;
	ColorControl* slider;
};

// Column i of the gradient lies at x = 2 + i; anything left or right clamps.
int32 ValueAt(float x)
{
	if (!(x >= 2))
		return 0;
	if (x >= 257)
		return 255;
	return int32(x) - 2;
}

// Far from every channel of the mask, so the focused marker stands out on it.
rgb_color ContrastOf(rgb_color mask)
{
	const auto away = [](uint8 c) { return uint8(c >= 128 ? c - 127 : c + 127); };
	return {away(mask.red), away(mask.green), away(mask.blue), mask.alpha};
}

} // namespace

ColorControl::ColorControl(BRect frame, BMessage* message)
	: BControl(frame, "", "", message, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE),
	  mask{0, 0, 0, 255}, channel(0)
{
	// Every slider has the same size, whatever frame the caller had in mind.
	ResizeTo(259, 20);
	SetValue(0);
}

ColorControl::~ColorControl() {}

void ColorControl::SetColor(uint32 newChannel)
{
	channel = newChannel % 3;
}

void ColorControl::SetMask(rgb_color newMask)
{
	mask = newMask;
}

void ColorControl::Draw(BRect)
{
	const BRect b = Bounds();
	const int32 v = Value();
	const std::optional<rgb_color> parent = ParentColor(this);
	const rgb_color contrast = ContrastOf(mask);
	const bool focused = IsFocus();

	// The gradient, with a notch cut up from the bottom under the value.
	rgb_color column = mask;
	for (int32 i = 0; i < 256; i++) {
		const int32 d = std::abs(i - v);
		const float x = b.left + 2 + i;
		column.*kChannelByte[channel] = uint8(i);
		SetHighColor(column);
		StrokeLine(BPoint(x, b.top + 2), BPoint(x, d >= 9 ? b.bottom - 2 : b.top + 9 + d),
				   B_SOLID_HIGH);
	}

	// The marker fills the notch; only focus tones it, never the parent.
	const float X = b.left + 2 + v;
	const auto edge = [&](rgb_color gray) { return focused ? BlendColor(gray, contrast) : gray; };
	SetHighColor(edge(g255));
	StrokeLine(BPoint(X, b.bottom - 10), BPoint(X + 8, b.bottom - 2), B_SOLID_HIGH);
	SetHighColor(edge(g184));
	StrokeLine(BPoint(X, b.bottom - 10), BPoint(X - 8, b.bottom - 2), B_SOLID_HIGH);
	SetHighColor(edge(g216));
	StrokeLine(BPoint(X, b.bottom - 9), BPoint(X + 7, b.bottom - 2), B_SOLID_HIGH);
	SetHighColor(edge(g96));
	StrokeLine(BPoint(X, b.bottom - 9), BPoint(X - 7, b.bottom - 2), B_SOLID_HIGH);
	SetHighColor(focused ? contrast : g216);
	FillTriangle(BPoint(X, b.bottom - 8), BPoint(X + 6, b.bottom - 2), BPoint(X - 6, b.bottom - 2),
				 B_SOLID_HIGH);

	// Last, so it covers the marker where the marker reaches the border.
	DrawSunkenFrame(this, b, parent);
}

void ColorControl::MouseDown(BPoint where)
{
	MakeFocus(true);
	SetValue(ValueAt(where.x));

	// The first report comes from the thread's first pass.
	Tracking* tracking = new Tracking{BMessenger(Window()), Window(), this};
	const thread_id thread = spawn_thread(__mouse, "Mouse Watcher", B_LOW_PRIORITY, tracking);
	if (thread < 0) {
		delete tracking;
		return;
	}
	resume_thread(thread);
}

void ColorControl::KeyDown(const char* bytes, int32 numBytes)
{
	switch (numBytes > 0 ? bytes[0] : 0) {
	case B_LEFT_ARROW:
		StepBy(-1);
		break;
	case B_RIGHT_ARROW:
		StepBy(1);
		break;
	default:
		BControl::KeyDown(bytes, numBytes);
		break;
	}
}

// Each notch of the wheel is a step as the arrows make one, or as
// Command+Left and Command+Right do with Command held; away from the user is up.
void ColorControl::MessageReceived(BMessage* message)
{
	float delta = 0;
	if (message->what != B_MOUSE_WHEEL_CHANGED ||
		message->FindFloat("be:wheel_delta_y", &delta) != B_OK) {
		BControl::MessageReceived(message);
		return;
	}
	int32 modifiers = 0;
	message->FindInt32("modifiers", &modifiers);
	const int32 step = (modifiers & B_COMMAND_KEY) != 0 ? 10 : 1;
	// Whole notches only; NaN compares false both ways and counts as none.
	const int32 notches = delta >= 1	? int32(std::min(delta, 256.0f))
						  : delta <= -1 ? int32(std::max(delta, -256.0f))
										: 0;
	StepBy(-notches * step);
}

// Stops at the ends; a step that changes nothing draws and sends nothing.
void ColorControl::StepBy(int32 delta)
{
	const int32 next = std::clamp(Value() + delta, 0, 255);
	if (next == Value())
		return;
	SetValue(next);
	Draw(Bounds());
	Invoke();
}

int32 ColorControl::__mouse(void* data)
{
	const std::unique_ptr<Tracking> tracking(static_cast<Tracking*>(data));
	int32 last = -1;
	for (;;) {
		if (!tracking->window.LockTarget())
			return 0;
		// The window is alive and locked, and the slider lives as long as it does.
		ColorControl* slider = tracking->slider;
		BPoint where;
		uint32 buttons = 0;
		slider->GetMouse(&where, &buttons, true);
		const int32 n = ValueAt(where.x);
		if (n != last) {
			slider->SetValue(n);
			slider->Invoke();
		}
		last = n;
		tracking->looper->Unlock();
		if (buttons == 0)
			return 0;
		snooze(kTrackingInterval);
	}
}
