#ifndef _VIEW_H
#define _VIEW_H

#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>

#include <vector>

class BBitmap;
class BMessage;
class BWindow;
struct accessible_info;
struct accessible_text_edit;

namespace gfx {
class PixelBuffer;
}

class BView : public BHandler
{
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	~BView() override;

	// Hooks.
	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	virtual void AllAttached();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	// A key can yield several bytes, as a UTF-8 character does, so check numBytes before comparing
	// bytes[0] with a key constant.
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void KeyUp(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void WindowActivated(bool active);
	void MessageReceived(BMessage* message) override;

	// For assistive technology (Accessible.h). The default is a panel named
	// by the view's name, focusable when navigable, with no value or action.
	virtual void GetAccessibleInfo(accessible_info* info) const;
	// A reader sets the value; true when the view took it.
	virtual bool SetAccessibleValue(double value);
	// A reader invokes the action: part -1 is the view's own, others its parts.
	// The default acts as the keyboard would: the focus, then Space.
	virtual bool DoAccessibleAction(int32 part);
	// A reader edits, selects or copies the view's text; true when the view
	// took it. The default takes nothing.
	virtual bool EditAccessibleText(const accessible_text_edit& edit);

	// The hierarchy.
	void AddChild(BView* child, BView* before = NULL);
	bool RemoveChild(BView* child);
	bool RemoveSelf();
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	BView* Parent() const { return fParent; }
	// Null for a view inside a bitmap, which is attached with a null window, so even code in an
	// attached view has to check it.
	BWindow* Window() const { return fWindow; }

	// Geometry. The frame is in the parent's coordinates, the bounds in the view's own.
	BRect Bounds() const;
	BRect Frame() const { return fFrame; }
	void MoveTo(BPoint where);
	void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
	void MoveBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void ResizeBy(float dw, float dh);

	BPoint ConvertToParent(BPoint point) const;
	BPoint ConvertFromParent(BPoint point) const;
	BPoint ConvertToScreen(BPoint point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	BRect ConvertToScreen(BRect rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	uint32 Flags() const { return fFlags; }
	// Replaces the whole set. To turn on one flag, combine it with Flags() first or the others are
	// lost.
	void SetFlags(uint32 flags) { fFlags = flags; }
	uint32 ResizingMode() const { return fResizingMode; }
	bool IsFocus() const;
	// Reports this view's own flag without asking its ancestors, so false does not prove that the
	// view can be seen.
	bool IsHidden() const { return fHidden; }
	void Hide();
	void Show();

	// The pointer now: position in view coordinates and the buttons held.
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);

	// Colors and state.
	void SetViewColor(rgb_color color);
	void SetViewColor(uchar r, uchar g, uchar b, uchar a = 255)
	{
		// Goes through the rgb_color overload, unlike the high and low color versions that store
		// directly, so an override of the color handling has one place to live.
		SetViewColor(rgb_color{r, g, b, a});
	}
	rgb_color ViewColor() const { return fViewColor; }
	// This setter and the ones for low color, drawing mode and font size just store a value. What
	// is already drawn stays as it is, and no redraw is requested.
	void SetHighColor(rgb_color color) { fHighColor = color; }
	void SetHighColor(uchar r, uchar g, uchar b, uchar a = 255)
	{
		fHighColor = rgb_color{r, g, b, a};
	}
	rgb_color HighColor() const { return fHighColor; }
	void SetLowColor(rgb_color color) { fLowColor = color; }
	void SetLowColor(uchar r, uchar g, uchar b, uchar a = 255)
	{
		fLowColor = rgb_color{r, g, b, a};
	}
	rgb_color LowColor() const { return fLowColor; }
	void SetDrawingMode(drawing_mode mode) { fDrawingMode = mode; }
	drawing_mode DrawingMode() const { return fDrawingMode; }
	void SetFontSize(float size) { fFontSize = size; }
	float FontSize() const { return fFontSize; }

	// Drawing, in view coordinates, clipped to the view and its ancestors.
	void Invalidate();
	void Invalidate(BRect rect);
	void MovePenTo(BPoint point) { fPenLocation = point; }
	BPoint PenLocation() const { return fPenLocation; }
	// Starts at the stored pen location, so call MovePenTo() first.
	void StrokeLine(BPoint end, const pattern& p = B_SOLID_HIGH);
	void StrokeLine(BPoint start, BPoint end, const pattern& p = B_SOLID_HIGH);
	void StrokeRect(BRect rect, const pattern& p = B_SOLID_HIGH);
	void FillRect(BRect rect, const pattern& p = B_SOLID_HIGH);
	void FillTriangle(BPoint p1, BPoint p2, BPoint p3, const pattern& p = B_SOLID_HIGH);
	void StrokeEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
	void FillEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
	void StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p = B_SOLID_HIGH);
	void DrawString(const char* string, BPoint location);
	void DrawString(const char* string, int32 length, BPoint location);
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetFontHeight(font_height* height) const;
	// Sync() and Flush() have empty bodies: calling them is allowed but has no effect.
	void Sync() const {}
	void Flush() const {}

	// Starts a drag of a copy of the message; the bitmap belongs to the drag.
	void DragMessage(BMessage* message, BBitmap* bitmap, BPoint offset, BHandler* replyTo = NULL);
	void DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo = NULL);

private:
	friend class BWindow;
	// BBitmap attaches and detaches its top views through the private methods and reads fBitmap to
	// refuse a view that is already in a bitmap.
	friend class BBitmap;
	struct Canvas;

	// Where the view lands in its target, worked out again only after some
	// view's frame, parent, visibility or target has changed.
	struct Placement
	{
		uint64 generation = 0;
		bool visible = false;
		int32 originX = 0;
		int32 originY = 0;
		int32 left = 0;
		int32 top = 0;
		// One less than left, which makes the default area empty when edges are inclusive: -1 - 0
		// + 1 = 0 pixels wide.
		int32 right = -1;
		int32 bottom = -1;
	};

	// Takes no view because one change can affect many: moving a parent shifts the origin of its
	// whole subtree.
	static void _GeometryChanged();
	const Placement& _Placement();
	// A bitmap passes a null window, itself and its pixels. The target is a plain pointer, so it
	// must outlive the attachment.
	void _Attach(BWindow* window, BBitmap* bitmap, gfx::PixelBuffer* target);
	void _Detach();
	void _Attached();
	void _AllAttached();
	const std::vector<BView*>* _Siblings() const;
	BPoint _TargetOffset() const;
	int32 _TargetScale() const;
	bool _IsVisible() const;
	// In a window, a bitmap or another view already.
	bool _IsAttached() const { return fParent != NULL || fWindow != NULL || fBitmap != NULL; }
	void _InvalidateFrame();

	BRect fFrame;
	uint32 fResizingMode;
	uint32 fFlags;
	// A top view of a bitmap has no parent, so null here does not mean that the view is free to be
	// added elsewhere.
	BView* fParent;
	BWindow* fWindow;
	BBitmap* fBitmap;		   // set for a top view of a bitmap
	gfx::PixelBuffer* fTarget; // the window's framebuffer or a bitmap's pixels
	std::vector<BView*> fChildren;
	rgb_color fViewColor;
	rgb_color fHighColor;
	rgb_color fLowColor;
	drawing_mode fDrawingMode;
	float fFontSize;
	BPoint fPenLocation;
	bool fHidden;
	Placement fPlacement;
};

#endif
