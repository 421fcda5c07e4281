#ifndef _TEXT_VIEW_H
#define _TEXT_VIEW_H

#include <String.h>
#include <View.h>

#include <bitset>

// One-line text editing: caret, selection, clipboard, and input filters.
class BTextView : public BView
{
public:
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
	~BTextView() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	void MessageReceived(BMessage* message) override;
	void GetAccessibleInfo(accessible_info* info) const override;
	// As the user's typing, selecting and clipboard keys would.
	bool EditAccessibleText(const accessible_text_edit& edit) override;

	// SetText bypasses the filters.
	void SetText(const char* text);
	void SetText(const char* text, int32 length);
	// Points into fText, so it goes stale with the next edit; copy it to keep it.
	const char* Text() const { return fText.String(); }
	// Counts bytes, not characters: a two-byte UTF-8 letter adds 2.
	int32 TextLength() const { return fText.Length(); }

	// Typed or pasted input: refused whole beyond MaxBytes; disallowed
	// characters are refused when typed and dropped when pasted.
	void Insert(const char* text);
	void Insert(const char* text, int32 length);
	void Delete();
	void Delete(int32 start, int32 finish);

	void Select(int32 start, int32 finish);
	void SelectAll();
	void GetSelection(int32* start, int32* finish) const;
	// The offset of the character boundary nearest `point` (view coordinates).
	int32 OffsetAt(BPoint point) const;

	void Cut();
	void Copy();
	// Inserts the clipboard's text once its owner has answered.
	void Paste();

	void SetMaxBytes(int32 max);
	int32 MaxBytes() const { return fMaxBytes; }
	void DisallowChar(uint32 c);
	void AllowChar(uint32 c);
	bool IsAllowed(uint32 c) const;

	void MakeEditable(bool editable = true);
	bool IsEditable() const { return fEditable; }
	void SetTextRect(BRect rect);
	BRect TextRect() const { return fTextRect; }

private:
	// Private here, yet still reached through the virtual call on BView.
	void WindowActivated(bool active) override;

	int32 _Caret() const;
	void _SetSelection(int32 anchor, int32 caret);
	bool _Replace(const char* text, int32 length);
	bool _EditingKey(char key, bool extend);
	bool _CommandKey(char key);
	bool _Type(const char* bytes, int32 numBytes);
	bool _TypeOver(int32 start, int32 end, const BString& text);
	void _MoveCaret(int32 offset, bool extend);
	void _Erase(bool forward);
	int32 _OffsetAt(float x) const;
	void _SelectWordAt(int32 offset);
	void _OfferPrimary();
	void _PasteAnswered(BMessage* message);
	void _ScrollToCaret();
	void _Redraw();

	BString fText;
	BRect fTextRect;
	// Start and end are byte offsets in order, while fAnchor is the end that stays put as the
	// selection is extended. With anchor 5 and caret 2 the selection is 2 to 5.
	int32 fSelStart;
	int32 fSelEnd;
	int32 fAnchor;
	int32 fMaxBytes;
	// One bit for each value from 0 to 255; larger character codes have no place in it.
	std::bitset<256> fDisallowed;
	bool fEditable;
	bool fMouseSelecting;
	float fScrollX;
};

#endif
