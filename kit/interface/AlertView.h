#ifndef KIT_ALERT_VIEW_H
#define KIT_ALERT_VIEW_H

// The one view of an alert: the type's icon, the text line by line and the
// buttons in a row at the bottom right, the last of them the default one.

#include <InterfaceDefs.h>
#include <String.h>
#include <View.h>

#include <vector>

namespace kit {

// Posted to the alert's window when a button is chosen, with "which" (int32).
constexpr uint32 kMsgAlertChosen = '_kAC';

class AlertView : public BView
{
public:
	AlertView(const char* text, const std::vector<BString>& buttons, button_width width,
			  alert_type type);

	// The size the text and buttons need, as a bounds rectangle.
	BRect PreferredBounds() const;
	// Places the buttons for the current bounds.
	void Layout();
	BRect ButtonFrame(int32 index) const;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void GetAccessibleInfo(accessible_info* info) const override;
	bool DoAccessibleAction(int32 part) override;

private:
	float _TextLeft() const;
	float _LineHeight() const;
	float _ButtonHeight() const;
	std::vector<float> _ButtonWidths() const;
	int32 _ButtonAt(BPoint where) const;
	void _DrawIcon();
	void _DrawButton(int32 index);
	void _SetPressed(int32 index, bool inside);
	void _Choose(int32 index);

	std::vector<BString> fLines;
	std::vector<BString> fLabels;
	std::vector<BRect> fButtonFrames;
	button_width fWidthMode;
	alert_type fType;
	int32 fPressed;		 // the button the press began on, or -1
	bool fPressedInside; // the pointer is still over it
	bool fChosen;
};

} // namespace kit

#endif
