#ifndef _CONTROL_H
#define _CONTROL_H

#include <Invoker.h>
#include <Message.h>
#include <View.h>

enum { B_CONTROL_OFF = 0, B_CONTROL_ON = 1 };

// A view with a value, a label and a model message; its target is its window
// unless one was set.
class BControl : public BView, public BInvoker
{
public:
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
			 uint32 resizingMode, uint32 flags);
	~BControl() override;

	void AttachedToWindow() override;
	void MessageReceived(BMessage* message) override;
	void MakeFocus(bool focus = true) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MouseDown(BPoint where) override;

	// Stores the value and redraws only on a change.
	virtual void SetValue(int32 value);
	int32 Value() const { return fValue; }
	virtual void SetLabel(const char* label);
	const char* Label() const { return fLabel.String(); }
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const { return fEnabled; }

	// Adds "when", "source" and "be:value" to a copy of the message.
	status_t Invoke(BMessage* message = NULL) override;

private:
	int32 fValue;
	BString fLabel;
	bool fEnabled;
};

#endif
