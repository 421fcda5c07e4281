// BControl: a view with a value, a label, an enabled state and a model
// message it sends to its target, or to its window when no target was set.
// Lacks: scripting, and drawing of its own (the controls built on it draw).

#include <Control.h>

#include <Looper.h>
#include <OS.h>
#include <Window.h>

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
				   uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags), BInvoker(message, NULL, NULL), fValue(B_CONTROL_OFF),
	  fLabel(label != NULL ? label : ""), fEnabled(true)
{
}

BControl::~BControl() = default;

void BControl::AttachedToWindow()
{
	// A control blends into whatever it sits on.
	if (Parent() != NULL) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
	BView::AttachedToWindow();
}

void BControl::MessageReceived(BMessage* message)
{
	BView::MessageReceived(message);
}

void BControl::MakeFocus(bool focus)
{
	const bool was = IsFocus();
	BView::MakeFocus(focus);
	if (IsFocus() != was)
		Invalidate();
}

// Enter and Space invoke with the value as it is: the kit has no two-state
// controls to toggle, and a slider must keep its value.
void BControl::KeyDown(const char* bytes, int32 numBytes)
{
	const bool invoke = numBytes == 1 && (bytes[0] == B_ENTER || bytes[0] == B_SPACE);
	if (!invoke) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	if (fEnabled)
		Invoke();
}

void BControl::MouseDown(BPoint where)
{
	BView::MouseDown(where);
}

void BControl::SetValue(int32 value)
{
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}

void BControl::SetLabel(const char* label)
{
	BString next(label != NULL ? label : "");
	if (next == fLabel)
		return;
	fLabel = next;
	Invalidate();
}

void BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	Invalidate();
}

status_t BControl::Invoke(BMessage* message)
{
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;

	BMessage copy(*message);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", this);
	copy.AddInt32("be:value", fValue);

	BLooper* looper = NULL;
	if (Target(&looper) != NULL || looper != NULL)
		return BInvoker::Invoke(&copy);
	if (Window() == NULL)
		return B_BAD_HANDLER;
	return Window()->PostMessage(&copy);
}
