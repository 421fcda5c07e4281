#ifndef KIT_TEXT_INPUT_H
#define KIT_TEXT_INPUT_H

#include <TextView.h>

class BTextControl;

// A text control's inner view: it tells its control when the focus comes and
// goes and when Enter is pressed. A reader's change is committed as Enter
// commits the user's.
class _BTextInput_ : public BTextView
{
public:
	_BTextInput_(BTextControl* control, uint32 flags);

	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus) override;
	// TextViewAccessible.cpp: only readers use them.
	bool EditAccessibleText(const accessible_text_edit& edit) override;
	void MessageReceived(BMessage* message) override;

private:
	BTextControl* fControl;
};

#endif
