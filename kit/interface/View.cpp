// BView: the hierarchy, geometry, focus and drawing into the window's
// framebuffer (or a bitmap's pixels) through the rasterizer.

#include <View.h>

#include "WindowState.h"
#include "gfx/Coordinates.h"
#include "gfx/Font.h"
#include "gfx/Painter.h"
#include "interface/DragOffer.h"
#include "interface/WindowPrivate.h"
#include "kernel/ThreadRegistry.h"

#include <Bitmap.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Bumped whenever any view's placement may have changed; starts above the
// generation a new view's cache holds.
std::atomic<uint64> sGeometryGeneration{1};

// Needs at least one point, as the box starts from the first.
BRect BoundingBox(std::initializer_list<BPoint> points)
{
	BRect box(points.begin()->x, points.begin()->y, points.begin()->x, points.begin()->y);
	for (BPoint p : points)
		box = box | BRect(p, p);
	return box;
}

} // namespace

// Where and how a view may draw right now: its offset in the target, its
// visible clip there (the window's update area too, during an update).
struct BView::Canvas
{
	// Built anew for each drawing call. It gets a painter only if the view has a target, is
	// visible and has a clip that is not empty; otherwise it converts to false and callers must
	// return before using it.
	explicit Canvas(BView& view) : fView(view)
	{
		// A view in a window may draw only while the caller holds that window's lock; one in a
		// bitmap or with no target is exempt.
		KIT_ASSERT((view.fWindow == NULL || BWindow::Private::Of(view.fWindow).HeldByCaller()) &&
				   "drawing needs the window's lock");
		if (view.fTarget == NULL)
			return;
		const Placement& placement = view._Placement();
		if (!placement.visible)
			return;
		fOriginX = placement.originX;
		fOriginY = placement.originY;
		fClip = {placement.left, placement.top, placement.right, placement.bottom};
		if (view.fWindow != NULL) {
			// During an update, drawing is cut to the area being updated, even if the view draws
			// more.
			BWindow::Private& w = BWindow::Private::Of(view.fWindow);
			if (w.inUpdate)
				fClip = fClip.Intersect(w.updateClip);
		}
		if (fClip.IsEmpty())
			return;
		fPainter.emplace(*view.fTarget, fClip, fOriginX, fOriginY, view._TargetScale());
	}

	// The view's frame cut by every ancestor's and the target's, in target coordinates.
	static gfx::IntRect VisibleArea(const BView& view)
	{
		// The target counts device pixels while the area is in unscaled units with inclusive
		// edges: 800 pixels at scale 2 give 0 to 399. The view must have a target, as it is read
		// here without a check.
		const int32 scale = view._TargetScale();
		gfx::IntRect area = {0, 0, view.fTarget->Width() / scale - 1,
							 view.fTarget->Height() / scale - 1};
		for (const BView* v = &view; v != NULL; v = v->fParent) {
			// A frame is in its parent's coordinates, so it is shifted by the parent's offset; a
			// top view's frame needs no shift.
			BPoint o = v->fParent ? v->fParent->_TargetOffset() : BPoint();
			area = area.Intersect(gfx::Enclosing(v->fFrame.OffsetByCopy(o.x, o.y)));
		}
		return area;
	}

	explicit operator bool() const { return fPainter.has_value(); }
	gfx::Painter* operator->() { return &*fPainter; }

	// Picks a colour, not a pattern: B_SOLID_LOW gives the low colour and every other pattern
	// draws solid in the high colour.
	gfx::Painter& With(const pattern& p)
	{
		bool low = std::memcmp(&p, &B_SOLID_LOW, sizeof(pattern)) == 0;
		fPainter->SetColor(low ? fView.fLowColor : fView.fHighColor);
		return *fPainter;
	}

	// Tells the window which pixels changed; `area` is in view coordinates.
	void Touch(BRect area)
	{
		// A view drawing into a bitmap has no window to tell.
		if (fView.fWindow == NULL)
			return;
		// Cut to the clip, because pixels outside it were not drawn.
		gfx::IntRect r = gfx::Enclosing(area.OffsetByCopy(fOriginX, fOriginY)).Intersect(fClip);
		BWindow::Private::Of(fView.fWindow).AddDirty(r);
	}

	BView& fView;
	std::optional<gfx::Painter> fPainter;
	int32 fOriginX = 0;
	int32 fOriginY = 0;
	// Right below left makes this an empty rectangle until the constructor sets a real clip.
	gfx::IntRect fClip = {0, 0, -1, -1};
};

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	: BHandler(name), fFrame(frame), fResizingMode(resizingMode), fFlags(flags), fParent(NULL),
	  fWindow(NULL), fBitmap(NULL),
	  fTarget(NULL), fViewColor{255, 255, 255, 255}, fHighColor{0, 0, 0, 255}, fLowColor{255, 255,
																						 255, 255},
	  fDrawingMode(B_OP_COPY), fFontSize(12), fHidden(false)
{
}

BView::~BView()
{
	// Detaches the whole tree while the children still exist. The derived part of this object is
	// already gone, so its own DetachedFromWindow is the empty one of BView.
	RemoveSelf();
	// A view owns its children. Each is unlinked before it is deleted, so its own RemoveSelf finds
	// no parent and does not touch this list again.
	while (!fChildren.empty()) {
		BView* child = fChildren.back();
		RemoveChild(child);
		delete child;
	}
}

void BView::AttachedToWindow() {}
void BView::DetachedFromWindow() {}
void BView::AllAttached() {}
void BView::Draw(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::KeyDown(const char* bytes, int32 numBytes)
{
	// Tab that no view kept walks the focus through the window.
	if (fWindow == NULL || numBytes != 1 || bytes[0] != B_TAB)
		return;
	int32 modifiers = 0;
	if (BMessage* current = fWindow->CurrentMessage())
		current->FindInt32("modifiers", &modifiers);
	BWindow::Private::Of(fWindow).Navigate(B_TAB, uint32(modifiers));
}

void BView::KeyUp(const char*, int32) {}
void BView::FrameMoved(BPoint) {}
void BView::FrameResized(float, float) {}
void BView::WindowActivated(bool) {}

void BView::MessageReceived(BMessage* message)
{
	// The next handler is the parent, and the window for a top view.
	BHandler::MessageReceived(message);
}

// The focus is a single pointer kept in the window, so a view without a window cannot take it.
void BView::MakeFocus(bool focus)
{
	if (fWindow == NULL)
		return;
	// A reference, so the assignments below change the window's own pointer.
	BView*& current = BWindow::Private::Of(fWindow).focus;
	if (!focus) {
		// A view can give up only its own focus; the call does nothing if another view has it.
		if (current == this)
			current = NULL;
		return;
	}
	if (current == this)
		return;
	// The old focus hears about it first, so it can redraw or commit.
	if (current != NULL)
		current->MakeFocus(false);
	// Set last: an override such as BTextView::MakeFocus compares IsFocus() before and after, and
	// would see no change and skip its redraw if the pointer had already moved on.
	current = this;
}

bool BView::IsFocus() const
{
	return fWindow != NULL && BWindow::Private::Of(fWindow).focus == this;
}

// The hierarchy.

void BView::AddChild(BView* child, BView* before)
{
	if (child == NULL || child == this)
		return;
	KIT_ASSERT(!child->_IsAttached() && "the view already has a parent");
	if (child->_IsAttached())
		return;
	// A `before` that is null or no child of this view gives the end of the list, so the child is
	// appended.
	auto at = std::find(fChildren.begin(), fChildren.end(), before);
	fChildren.insert(at, child);
	child->fParent = this;
	_GeometryChanged();
	// Without a target the child is only linked; _Attach reaches it later through this parent.
	if (fTarget == NULL)
		return;
	// The bitmap stays null for a child, since fBitmap marks only a view placed directly in a
	// bitmap.
	child->_Attach(fWindow, NULL, fTarget);
	if (fWindow != NULL) {
		// The whole subtree has its window before the first hook runs, so a hook can use any view
		// below it. Views in a bitmap get no hooks.
		child->_Attached();
		child->_AllAttached();
	}
	child->Invalidate();
}

// Unlinks the child without deleting it, so the caller owns it afterwards.
bool BView::RemoveChild(BView* child)
{
	auto it = std::find(fChildren.begin(), fChildren.end(), child);
	if (child == NULL || it == fChildren.end())
		return false;
	// Must come before the unlinking, as it needs the child's window and its parent's offset to
	// find the area left bare.
	child->_InvalidateFrame();
	fChildren.erase(it);
	// The parent pointer is cleared after this, so DetachedFromWindow can still reach the parent.
	child->_Detach();
	child->fParent = NULL;
	_GeometryChanged();
	return true;
}

// The parent is asked first, because a nested view has a window too but is not in the window's own
// list. False means the view was nowhere.
bool BView::RemoveSelf()
{
	if (fParent != NULL)
		return fParent->RemoveChild(this);
	if (fWindow != NULL)
		return fWindow->RemoveChild(this);
	if (fBitmap != NULL)
		return fBitmap->RemoveChild(this);
	return false;
}

int32 BView::CountChildren() const
{
	return int32(fChildren.size());
}

BView* BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return NULL;
	return fChildren[size_t(index)];
}

// Null for a detached view and for the top view of a bitmap, which therefore report no siblings.
const std::vector<BView*>* BView::_Siblings() const
{
	if (fParent != NULL)
		return &fParent->fChildren;
	if (fWindow != NULL)
		return &BWindow::Private::Of(fWindow).views;
	return NULL;
}

BView* BView::NextSibling() const
{
	const std::vector<BView*>* list = _Siblings();
	if (list == NULL)
		return NULL;
	auto it = std::find(list->begin(), list->end(), this);
	if (it == list->end() || it + 1 == list->end())
		return NULL;
	return *(it + 1);
}

BView* BView::PreviousSibling() const
{
	const std::vector<BView*>* list = _Siblings();
	if (list == NULL)
		return NULL;
	auto it = std::find(list->begin(), list->end(), this);
	if (it == list->end() || it == list->begin())
		return NULL;
	return *(it - 1);
}

void BView::_Attach(BWindow* window, BBitmap* bitmap, gfx::PixelBuffer* target)
{
	fWindow = window;
	fBitmap = bitmap;
	fTarget = target;
	_GeometryChanged();
	if (window != NULL) {
		// The view joins the window before its next handler is set, since both must belong to the
		// same looper. For the same reason a parent is added before its children.
		window->AddHandler(this);
		SetNextHandler(fParent != NULL ? static_cast<BHandler*>(fParent) : window);
	}
	for (BView* child : fChildren)
		child->_Attach(window, NULL, target);
}

// Runs AttachedToWindow from the top down, while _AllAttached runs AllAttached from the bottom up,
// after every child's.
void BView::_Attached()
{
	AttachedToWindow();
	// An index stays usable if a hook adds a child and the vector moves its storage, where an
	// iterator would not.
	for (size_t i = 0; i < fChildren.size(); i++)
		fChildren[i]->_Attached();
}

void BView::_AllAttached()
{
	for (size_t i = 0; i < fChildren.size(); i++)
		fChildren[i]->_AllAttached();
	AllAttached();
}

void BView::_Detach()
{
	// Children go first, so their parent is still attached while their hooks run.
	for (BView* child : fChildren)
		child->_Detach();
	if (fWindow != NULL) {
		// Called before the pointers below are cleared, so the hook can still use the window.
		DetachedFromWindow();
		BWindow::Private::Of(fWindow).ForgetView(this);
		fWindow->RemoveHandler(this);
		SetNextHandler(NULL);
	}
	fWindow = NULL;
	fBitmap = NULL;
	fTarget = NULL;
	_GeometryChanged();
}

// Geometry.

BRect BView::Bounds() const
{
	// A view's own coordinates start at 0, 0 wherever its frame lies in the parent.
	return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

// Adds up the frame corners from this view to the top: a view at (10, 20) in a top view at (5, 5)
// gives (15, 25).
BPoint BView::_TargetOffset() const
{
	BPoint offset;
	for (const BView* v = this; v != NULL; v = v->fParent)
		offset += v->fFrame.LeftTop();
	return offset;
}

// A bitmap, and a view without a window, use one pixel per unit.
int32 BView::_TargetScale() const
{
	return fWindow != NULL ? BWindow::Private::Of(fWindow).scale : 1;
}

bool BView::_IsVisible() const
{
	for (const BView* v = this; v != NULL; v = v->fParent) {
		if (v->fHidden)
			return false;
	}
	return true;
}

// One counter serves the views of all windows: a single change makes every cached placement stale,
// and each view recomputes its own when next asked. Call it after any change of frame, parent,
// target or hidden state, or drawing goes on at the old place.
void BView::_GeometryChanged()
{
	sGeometryGeneration.fetch_add(1, std::memory_order_relaxed);
}

const BView::Placement& BView::_Placement()
{
	// Read before computing, so a change made meanwhile leaves the result marked as old and it is
	// computed again next time.
	uint64 generation = sGeometryGeneration.load(std::memory_order_relaxed);
	if (fPlacement.generation == generation)
		return fPlacement;
	BPoint offset = _TargetOffset();
	gfx::IntRect area = Canvas::VisibleArea(*this);
	// Filled by position, so the order must match the fields of Placement.
	fPlacement = {generation,
				  _IsVisible(),
				  gfx::RoundToInt(offset.x),
				  gfx::RoundToInt(offset.y),
				  area.left,
				  area.top,
				  area.right,
				  area.bottom};
	return fPlacement;
}

// Asks for the area the view covers in its parent to be redrawn.
void BView::_InvalidateFrame()
{
	// A hidden view covers nothing, so Hide must call this before it sets the flag and Show after
	// it clears it.
	if (fWindow == NULL || !_IsVisible())
		return;
	BPoint o = fParent != NULL ? fParent->_TargetOffset() : BPoint();
	BWindow::Private& w = BWindow::Private::Of(fWindow);
	w.Invalidate(gfx::Enclosing(fFrame.OffsetByCopy(o.x, o.y)).Intersect(w.Area()));
}

void BView::MoveTo(BPoint where)
{
	if (where == fFrame.LeftTop())
		return;
	// Both places need a redraw: the old one shows what lay beneath, the new one the view.
	// Children follow by themselves, as their frames are relative to this one.
	_InvalidateFrame();
	fFrame.OffsetTo(where);
	_GeometryChanged();
	_InvalidateFrame();
	// Comes last, so the hook sees the final frame, and only for views that asked for it with this
	// flag.
	if (fFlags & B_FRAME_EVENTS)
		FrameMoved(where);
}

void BView::MoveBy(float dx, float dy)
{
	MoveTo(fFrame.LeftTop() + BPoint(dx, dy));
}

void BView::ResizeTo(float width, float height)
{
	if (width == fFrame.Width() && height == fFrame.Height())
		return;
	_InvalidateFrame();
	// Width is right minus left with both edges included, so a width of 99 covers 100 pixels.
	fFrame.right = fFrame.left + width;
	fFrame.bottom = fFrame.top + height;
	_GeometryChanged();
	_InvalidateFrame();
	if (fFlags & B_FRAME_EVENTS)
		FrameResized(width, height);
}

void BView::ResizeBy(float dw, float dh)
{
	ResizeTo(fFrame.Width() + dw, fFrame.Height() + dh);
}

BPoint BView::ConvertToParent(BPoint point) const
{
	return point + fFrame.LeftTop();
}

BPoint BView::ConvertFromParent(BPoint point) const
{
	return point - fFrame.LeftTop();
}

// Without a window the result stays in the coordinates of the tree's target.
BPoint BView::ConvertToScreen(BPoint point) const
{
	BPoint p = point + _TargetOffset();
	return fWindow != NULL ? fWindow->ConvertToScreen(p) : p;
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
	BPoint p = fWindow != NULL ? fWindow->ConvertFromScreen(point) : point;
	return p - _TargetOffset();
}

BRect BView::ConvertToScreen(BRect rect) const
{
	return BRect(ConvertToScreen(rect.LeftTop()), ConvertToScreen(rect.RightBottom()));
}

BRect BView::ConvertFromScreen(BRect rect) const
{
	return BRect(ConvertFromScreen(rect.LeftTop()), ConvertFromScreen(rect.RightBottom()));
}

void BView::Hide()
{
	// Calls do not nest: one Show undoes any number of Hide calls.
	if (fHidden)
		return;
	_InvalidateFrame();
	fHidden = true;
	_GeometryChanged();
}

void BView::Show()
{
	if (!fHidden)
		return;
	fHidden = false;
	_GeometryChanged();
	_InvalidateFrame();
}

namespace {

// The mouse message the calling thread is dispatching, if any: a quick click
// may be over before its press is handled, and the press must still see its
// buttons.
const BMessage* MouseMessageInDispatch(const BWindow* window)
{
	// Only the window's own thread dispatches its messages; other threads get null and GetMouse
	// asks the display instead.
	if (window == NULL || window->Thread() != find_thread(NULL))
		return NULL;
	const BMessage* current = window->CurrentMessage();
	if (current == NULL)
		return NULL;
	const uint32 what = current->what;
	return what == B_MOUSE_DOWN || what == B_MOUSE_UP || what == B_MOUSE_MOVED ? current : NULL;
}

// The pointer for a caller outside the window's mouse messages. A thread that
// follows a press (a slider's tracking, started from it) and checks the queue
// reads it as the window's messages tell it: once the window has been sent the
// release of that press, the answer is the release, not where the pointer went
// next, nor a later press.
void ReadPointer(const BWindow* window, bool checkQueue, BPoint* where, uint32* held)
{
	host::Display::Get().GetPointer(where, held);
	if (!checkQueue || window == NULL || window->Thread() == find_thread(NULL))
		return;
	// Read after the pointer: the host notes a release before it moves the
	// pointer on, so while none is noted the pointer read is still the press's.
	BPoint released;
	if (!BWindow::Private::Of(window).ReleaseAfter(kit::SpawnTag::Inherited(), &released))
		return;
	*where = released;
	*held = 0;
}

} // namespace

void BView::GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue)
{
	BPoint where;
	uint32 held = 0;
	const BMessage* current = MouseMessageInDispatch(Window());
	if (current == NULL || current->FindPoint("screen_where", &where) != B_OK ||
		current->FindInt32("buttons", reinterpret_cast<int32*>(&held)) != B_OK)
		ReadPointer(Window(), checkMessageQueue, &where, &held);
	if (location != NULL)
		*location = ConvertFromScreen(where);
	if (buttons != NULL)
		*buttons = held;
}

void BView::SetViewColor(rgb_color color)
{
	// Only stores the colour; what is on screen changes at the next redraw.
	fViewColor = color;
}

// Drawing.

void BView::Invalidate()
{
	Invalidate(Bounds());
}

void BView::Invalidate(BRect rect)
{
	if (fWindow == NULL || !_IsVisible())
		return;
	BPoint o = _TargetOffset();
	gfx::IntRect area = gfx::Enclosing(rect.OffsetByCopy(o.x, o.y));
	// Cut to what the ancestors let through, so hidden parts cause no redraw. Nothing is drawn
	// here, the window is only told.
	BWindow::Private::Of(fWindow).Invalidate(area.Intersect(Canvas::VisibleArea(*this)));
}

void BView::StrokeLine(BPoint end, const pattern& p)
{
	// The pen is passed by value, so moving it in the call does not change the start of the line.
	StrokeLine(fPenLocation, end, p);
}

void BView::StrokeLine(BPoint start, BPoint end, const pattern& p)
{
	// The pen moves even when nothing can be drawn, so a chain of lines does not depend on the
	// view being visible.
	fPenLocation = end;
	Canvas canvas(*this);
	if (!canvas)
		return;
	canvas.With(p).StrokeLine(start, end);
	canvas.Touch(BoundingBox({start, end}));
}

void BView::StrokeRect(BRect rect, const pattern& p)
{
	Canvas canvas(*this);
	if (!canvas)
		return;
	canvas.With(p).StrokeRect(rect);
	canvas.Touch(rect);
}

void BView::FillRect(BRect rect, const pattern& p)
{
	Canvas canvas(*this);
	if (!canvas)
		return;
	canvas.With(p).FillRect(rect);
	canvas.Touch(rect);
}

void BView::FillTriangle(BPoint p1, BPoint p2, BPoint p3, const pattern& p)
{
	Canvas canvas(*this);
	if (!canvas)
		return;
	canvas.With(p).FillTriangle(p1, p2, p3);
	canvas.Touch(BoundingBox({p1, p2, p3}));
}

void BView::StrokeEllipse(BRect rect, const pattern& p)
{
	Canvas canvas(*this);
	if (!canvas)
		return;
	canvas.With(p).StrokeEllipse(rect);
	canvas.Touch(rect);
}

void BView::FillEllipse(BRect rect, const pattern& p)
{
	Canvas canvas(*this);
	if (!canvas)
		return;
	canvas.With(p).FillEllipse(rect);
	canvas.Touch(rect);
}

void BView::StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
	Canvas canvas(*this);
	if (!canvas)
		return;
	canvas.With(p).StrokeArc(rect, startAngle, arcAngle);
	// Reports the whole rectangle, which may be more than the arc covers.
	canvas.Touch(rect);
}

void BView::DrawString(const char* string, BPoint location)
{
	DrawString(string, string != NULL ? int32(std::strlen(string)) : 0, location);
}

void BView::DrawString(const char* string, int32 length, BPoint location)
{
	if (string == NULL || length <= 0)
		return;
	Canvas canvas(*this);
	// Drawing measures the text on the way; only what it did not measure is measured here.
	float width =
		canvas ? canvas.With(B_SOLID_HIGH).DrawString(string, length, location, fFontSize) : -1;
	if (width < 0)
		width = StringWidth(string, length);
	fPenLocation = location + BPoint(width, 0);
	if (!canvas)
		return;
	font_height h = gfx::font::Height(fFontSize);
	canvas.Touch(BRect(location.x - 1, location.y - h.ascent - 1, location.x + width + 1,
					   location.y + h.descent + 1));
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == NULL)
		return;
	Canvas canvas(*this);
	if (!canvas)
		return;
	const gfx::PixelBuffer& pixels = bitmap->Pixels();
	// Uses the painter directly, without With, because the pixels bring their own colours.
	canvas->DrawPixels(pixels, where);
	canvas.Touch(
		BRect(where.x, where.y, where.x + pixels.Width() - 1, where.y + pixels.Height() - 1));
}

float BView::StringWidth(const char* string) const
{
	return string != NULL ? StringWidth(string, int32(std::strlen(string))) : 0;
}

float BView::StringWidth(const char* string, int32 length) const
{
	if (string == NULL || length <= 0)
		return 0;
	return gfx::font::StringWidth(string, length, fFontSize);
}

void BView::GetFontHeight(font_height* height) const
{
	if (height != NULL)
		*height = gfx::font::Height(fFontSize);
}

// Drags.

void BView::DragMessage(BMessage* message, BBitmap* bitmap, BPoint offset, BHandler*)
{
	// Takes ownership of the bitmap, which is freed on every path, the early return included. The
	// message is only read and not deleted here.
	std::unique_ptr<BBitmap> image(bitmap);
	host::Window* source = fWindow != NULL ? kit::HostWindowOf(fWindow) : NULL;
	if (message == NULL || source == NULL)
		return;
	const int32 scale = _TargetScale();
	// Stands in when there is no bitmap, so the drag still has an image of one pixel.
	const gfx::PixelBuffer none(1, 1);
	const gfx::PixelBuffer& pixels = image != NULL ? image->Pixels() : none;
	// The display gets device pixels, so the image is enlarged first: 32 by 32 at scale 2 becomes
	// 64 by 64.
	gfx::PixelBuffer device(pixels.Width() * scale, pixels.Height() * scale);
	gfx::Painter(device, device.Bounds(), 0, 0, scale).DrawPixels(pixels, BPoint(0, 0));
	host::Display::Get().StartDrag(
		source, std::make_shared<host::Offer>(kit::OfferFromMessage(*message)), device, offset);
}

void BView::DragMessage(BMessage* message, BRect dragRect, BHandler*)
{
	host::Window* source = fWindow != NULL ? kit::HostWindowOf(fWindow) : NULL;
	if (message == NULL || source == NULL || !dragRect.IsValid())
		return;
	const int32 scale = _TargetScale();
	// The edges are inclusive: a rectangle from 10 to 29 has an integer width of 19, covers 20
	// units and needs 40 pixels at scale 2.
	gfx::PixelBuffer outline((dragRect.IntegerWidth() + 1) * scale,
							 (dragRect.IntegerHeight() + 1) * scale, rgb_color{216, 216, 216, 255});
	// The clip is in unscaled units with inclusive edges, unlike the buffer's size in pixels.
	gfx::Painter painter(outline, {0, 0, dragRect.IntegerWidth(), dragRect.IntegerHeight()}, 0, 0,
						 scale);
	painter.SetColor(rgb_color{0, 0, 0, 255});
	painter.StrokeRect(BRect(0, 0, dragRect.IntegerWidth(), dragRect.IntegerHeight()));
	BPoint pointer;
	// Gives the pointer in view coordinates, like dragRect. With the pointer at (15, 12) and the
	// corner at (10, 10) the offset is (5, 2), which keeps the outline where the rectangle was.
	GetMouse(&pointer, NULL);
	host::Display::Get().StartDrag(source,
								   std::make_shared<host::Offer>(kit::OfferFromMessage(*message)),
								   outline, pointer - dragRect.LeftTop());
}
