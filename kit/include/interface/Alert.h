#ifndef _ALERT_H
#define _ALERT_H

#include <String.h>
#include <Window.h>

#include <vector>

class BInvoker;

// A small window with a text and up to three buttons; it deletes itself when
// dismissed.
class BAlert : public BWindow
{
public:
	BAlert(const char* title, const char* text, const char* button0, const char* button1 = NULL,
		   const char* button2 = NULL, button_width width = B_WIDTH_AS_USUAL,
		   alert_type type = B_INFO_ALERT);
	~BAlert() override;

	// Waits for a button and returns its index.
	int32 Go();
	// Returns at once; the invoker, if any, is taken over and its message sent
	// with "which" when a button is chosen.
	status_t Go(BInvoker* invoker);

	void MessageReceived(BMessage* message) override;

	const char* Text() const { return fText.String(); }
	int32 CountButtons() const { return int32(fButtons.size()); }
	const char* ButtonLabel(int32 index) const;
	alert_type Type() const { return fType; }

private:
	struct Private;
	BString fText;
	std::vector<BString> fButtons;
	alert_type fType;
	Private* fPrivate;
};

#endif
