#ifndef _TEXT_CONTROL_H
#define _TEXT_CONTROL_H

#include <Control.h>
#include <TextView.h>

// A label and a one-line text view. It invokes on Enter and on losing the
// focus, each only when the text changed since the focus arrived.
class BTextControl : public BControl
{
public:
	BTextControl(BRect frame, const char* name, const char* label, const char* initialText,
				 BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
				 uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~BTextControl() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MakeFocus(bool focus = true) override;
	void AttachedToWindow() override;

	virtual void SetText(const char* text);
	const char* Text() const;
	BTextView* TextView() const { return fTextView; }

	void SetDivider(float position);
	float Divider() const { return fDivider; }

private:
	friend class _BTextInput_;
	void _Commit();
	void _FocusArrived();
	void _Layout();

	BTextView* fTextView;
	float fDivider;
	BString fTextAtFocus;
};

#endif
