// A one-line text field with an optional label.
// Implements: the label left of the divider, a sunken frame around an inner
// text view that takes the keyboard focus and the Tab stop, and an invoke on
// Enter or on losing the focus when the user changed the text.
// Lacks: label alignment, a modification message.

#include <TextControl.h>

#include <Window.h>

#include "interface/Look.h"
#include "interface/TextInput.h"

_BTextInput_::_BTextInput_(BTextControl* control, uint32 flags)
	: BTextView(BRect(0, 0, 10, 10), "_input_", BRect(2, 1, 8, 9), B_FOLLOW_NONE, flags),
	  fControl(control)
{
}

void _BTextInput_::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && bytes[0] == B_ENTER) {
		fControl->_Commit();
		SelectAll();
		return;
	}
	BTextView::KeyDown(bytes, numBytes);
}

void _BTextInput_::MakeFocus(bool focus)
{
	const bool was = IsFocus();
	BTextView::MakeFocus(focus);
	if (IsFocus() == was)
		return;
	if (IsFocus())
		fControl->_FocusArrived();
	else
		fControl->_Commit();
}

BTextControl::BTextControl(BRect frame, const char* name, const char* label,
						   const char* initialText, BMessage* message, uint32 resizingMode,
						   uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags & ~B_NAVIGABLE), fTextView(NULL),
	  fDivider(0)
{
	SetViewColor(kit::look::kPanel);
	SetFontSize(kit::look::kFontSize);
	if (label != NULL && label[0] != '\0')
		fDivider = StringWidth(label) + 5;

	// The field's height is ours to choose: enough for the text, its margins
	// and the frame, whatever height the frame was given.
	const float minHeight = kit::look::TextHeight(this) + 3;
	if (Bounds().Height() < minHeight)
		ResizeTo(Bounds().Width(), minHeight);

	fTextView = new _BTextInput_(this, B_WILL_DRAW | (flags & B_NAVIGABLE));
	_Layout();
	AddChild(fTextView);
	fTextView->SetText(initialText);
	fTextAtFocus = fTextView->Text();
}

BTextControl::~BTextControl() = default;

void BTextControl::Draw(BRect)
{
	using namespace kit::look;
	if (Label()[0] != '\0') {
		font_height height;
		GetFontHeight(&height);
		SetHighColor(IsEnabled() ? kText : kDisabledText);
		DrawString(Label(), BPoint(0, fTextView->Frame().bottom - 1 - height.descent));
	}
	StrokeBevel(this, fTextView->Frame().InsetByCopy(-1, -1), kShadow, kLight);
}

void BTextControl::MouseDown(BPoint)
{
	fTextView->MakeFocus(true);
}

void BTextControl::MakeFocus(bool focus)
{
	fTextView->MakeFocus(focus);
}

void BTextControl::AttachedToWindow()
{
	BControl::AttachedToWindow();
	_Layout();
}

void BTextControl::SetText(const char* text)
{
	fTextView->SetText(text);
	// The program's own text is never the user's change.
	fTextAtFocus = fTextView->Text();
}

const char* BTextControl::Text() const
{
	return fTextView->Text();
}

void BTextControl::SetDivider(float position)
{
	if (position == fDivider)
		return;
	fDivider = position;
	_Layout();
	if (Window() != NULL)
		Invalidate();
}

void BTextControl::_Commit()
{
	if (fTextAtFocus == fTextView->Text() || Window() == NULL)
		return;
	fTextAtFocus = fTextView->Text();
	Invoke();
}

void BTextControl::_FocusArrived()
{
	fTextAtFocus = fTextView->Text();
}

void BTextControl::_Layout()
{
	const BRect bounds = Bounds();
	const BRect frame(fDivider + 1, 1, bounds.right - 1, bounds.bottom - 1);
	fTextView->MoveTo(frame.LeftTop());
	fTextView->ResizeTo(frame.Width(), frame.Height());
	fTextView->SetTextRect(fTextView->Bounds().InsetByCopy(2, 1));
}
