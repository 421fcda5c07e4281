// BWindow: the host window, the view tree's roots, geometry and shortcuts.
// Input and the window's own messages are in WindowInput.cpp, updates and
// presenting in WindowUpdate.cpp.

#include <Window.h>

#include "ColorPickPrivate.h"
#include "WindowState.h"
#include "interface/AccessibilityHooks.h"
#include "interface/WindowPrivate.h"

#include <View.h>

#include <algorithm>
#include <cctype>

namespace {

// Keeps a window's state in one Private record and passes changes on to a host window that exists
// from the first Show() until Quit() or destruction. Setters update the record first and then tell
// the host, so they also work before the window was shown. Show() and ResizeTo() mark the whole
// area both invalid and dirty; the queued update then draws it and the present after that message
// sends it out. Root views are kept back to front: hit testing walks them in reverse, collecting
// walks them forwards. Shortcut keys and modifiers are normalised both when stored and when
// compared.
uint32 ShortcutKey(uint32 key)
{
	// std::tolower is defined only for unsigned char values and EOF, so larger keys pass through
	// unchanged. 'S' and 's' both become 's'.
	return key < 128 ? uint32(std::tolower(int(key))) : key;
}

uint32 ShortcutModifiers(uint32 modifiers)
{
	// Command is added and bits outside the mask, such as a lock key's, are dropped. A shortcut
	// added with 0 therefore equals one added with B_COMMAND_KEY.
	return (modifiers | B_COMMAND_KEY) & kit::kShortcutModifiers;
}

host::WindowKind KindOf(window_type type)
{
	if (type == kMenuWindowType)
		return host::WindowKind::PopUp;
	if (type == B_MODAL_WINDOW || type == B_FLOATING_WINDOW)
		return host::WindowKind::Dialog;
	return host::WindowKind::Normal;
}

} // namespace

// The frame's edges are inclusive: an integer width of 99 is 100 units, or 200 device pixels at
// scale 2. The framebuffer's initialiser reads the scale, so that member must stay declared before
// it.
BWindow::Private::Private(BWindow* owner, BRect frameRect, const char* windowTitle,
						  window_type windowType, uint32 windowFlags)
	: window(owner), title(windowTitle != NULL ? windowTitle : ""), type(windowType),
	  flags(windowFlags), scale(std::clamp<int32>(host::Display::Get().Scale(), 1, 4)),
	  frame((frameRect.IntegerWidth() + 1) * scale, (frameRect.IntegerHeight() + 1) * scale,
			rgb_color{255, 255, 255, 255}),
	  sink(*this), origin(frameRect.LeftTop())
{
}

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32)
	: BLooper(title), fWindowPrivate(std::make_unique<Private>(this, frame, title, type, flags))
{
	// Drops are posted to this handler, so it has to belong to the looper for Dispatch() to
	// receive them.
	AddHandler(&fWindowPrivate->dropRouter);
}

BWindow::~BWindow()
{
	Private& p = *fWindowPrivate;
	// Set before the views go, so that Invalidate() returns at once and their removal queues no
	// update.
	p.closing = true;
	p.host.reset();
	while (!p.views.empty()) {
		BView* view = p.views.back();
		p.views.pop_back();
		view->_Detach();
		delete view;
	}
	// The router lives inside the Private record, which is destroyed before the BLooper base, so
	// it must leave the looper's handler list here.
	RemoveHandler(&p.dropRouter);
}

host::Window* kit::HostWindowOf(const BWindow* window)
{
	return window != NULL ? BWindow::Private::Of(window).host.get() : NULL;
}

// Showing and quitting.

void BWindow::Show()
{
	Private& p = *fWindowPrivate;
	if (p.shown)
		return;
	// Hide() keeps the host window, so a second Show() reuses it.
	if (p.host == NULL) {
		host::WindowSpec request;
		request.frame = Frame();
		request.title = p.title;
		request.kind = KindOf(p.type);
		request.resizable = !(p.flags & B_NOT_RESIZABLE);
		request.zoomable = !(p.flags & B_NOT_ZOOMABLE);
		request.owner = this;
		p.host.reset(host::Display::Get().CreateWindow(request, &p.sink));
	}
	// Every view draws once and the whole frame goes out with it.
	p.InvalidateAll();
	p.AddDirty(p.Area());
	// Set after AddDirty(), which posts a present message for a shown window when called from
	// another thread. Here the queued update's own dispatch presents the frame.
	p.shown = true;
	if (host::Window* native = p.Host())
		native->Show();
	if (!IsRunning())
		Run();
}

void BWindow::Hide()
{
	Private& p = *fWindowPrivate;
	if (!p.shown)
		return;
	p.shown = false;
	if (host::Window* native = p.Host())
		native->Hide();
}

bool BWindow::IsHidden() const
{
	return !fWindowPrivate->shown;
}

void BWindow::Quit()
{
	Private& p = *fWindowPrivate;
	kit::accessibility::Closing(this);
	// A pick for the window ends with it: grabs released, the magnifier gone.
	kit::CancelColorPickFor(this);
	p.shown = false;
	p.closing = true;
	if (host::Window* native = p.Host())
		native->Hide();
	p.host.reset();
	BLooper::Quit();
}

bool BWindow::QuitRequested()
{
	return true;
}

void BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

void BWindow::WindowActivated(bool) {}

void BWindow::FrameMoved(BPoint) {}

// Geometry.

BRect BWindow::Bounds() const
{
	const gfx::IntRect area = fWindowPrivate->Area();
	// Right and bottom are the last units inside: an area 100 units wide gives a right edge of 99.
	return BRect(0, 0, area.right, area.bottom);
}

BRect BWindow::Frame() const
{
	return Bounds().OffsetBy(fWindowPrivate->Origin());
}

const char* BWindow::Title() const
{
	return fWindowPrivate->title.String();
}

void BWindow::SetTitle(const char* title)
{
	Private& p = *fWindowPrivate;
	BString next(title != NULL ? title : "");
	if (next == p.title)
		return;
	p.title = next;
	if (host::Window* native = p.Host())
		native->SetTitle(p.title.String());
}

window_type BWindow::Type() const
{
	return fWindowPrivate->type;
}

uint32 BWindow::Flags() const
{
	return fWindowPrivate->flags;
}

void BWindow::MoveTo(BPoint where)
{
	Private& p = *fWindowPrivate;
	if (where == p.Origin())
		return;
	// Stored before the host is asked, so conversions agree at once; a later Moved event stores
	// the position the host reports.
	p.SetOrigin(where);
	if (host::Window* native = p.Host())
		native->MoveTo(where);
}

void BWindow::ResizeTo(float width, float height)
{
	Private& p = *fWindowPrivate;
	// The fraction is cut off before the inclusive edge is added: 99.7 becomes 99, then 100 units.
	int32 w = int32(width) + 1;
	int32 h = int32(height) + 1;
	if (w == p.Area().Width() && h == p.Area().Height())
		return;
	p.frame.Resize(w * p.scale, h * p.scale, rgb_color{255, 255, 255, 255});
	BView::_GeometryChanged();
	// Rectangles gathered for the old size are replaced by the whole new area. If an update
	// message is already queued, updatePosted is still set and that message picks up the new area.
	p.ClearDirty();
	p.pendingUpdate.clear();
	p.InvalidateAll();
	p.AddDirty(p.Area());
	if (host::Window* native = p.Host())
		native->ResizeTo(w, h);
}

void BWindow::Activate(bool active)
{
	Private& p = *fWindowPrivate;
	host::Window* native = p.Host();
	if (active && native != NULL)
		native->Activate();
}

bool BWindow::IsActive() const
{
	return fWindowPrivate->active;
}

BPoint BWindow::ConvertToScreen(BPoint point) const
{
	return point + fWindowPrivate->Origin();
}

BPoint BWindow::ConvertFromScreen(BPoint point) const
{
	return point - fWindowPrivate->Origin();
}

BRect BWindow::ConvertToScreen(BRect rect) const
{
	return rect.OffsetBy(fWindowPrivate->Origin());
}

BRect BWindow::ConvertFromScreen(BRect rect) const
{
	BPoint o = fWindowPrivate->Origin();
	return rect.OffsetBy(-o.x, -o.y);
}

// The view tree.

void BWindow::AddChild(BView* child, BView* before)
{
	Private& p = *fWindowPrivate;
	if (child == NULL)
		return;
	KIT_ASSERT(!child->_IsAttached() && "the view already has a parent");
	if (child->_IsAttached())
		return;
	// A `before` that is NULL or not a root view makes find() return end(), so the child goes
	// last, in front of its siblings. From here the window owns the child and deletes it in its
	// destructor.
	p.views.insert(std::find(p.views.begin(), p.views.end(), before), child);
	child->_Attach(this, NULL, &p.frame);
	child->_Attached();
	child->_AllAttached();
	child->Invalidate();
}

bool BWindow::RemoveChild(BView* child)
{
	Private& p = *fWindowPrivate;
	auto it = std::find(p.views.begin(), p.views.end(), child);
	if (child == NULL || it == p.views.end())
		return false;
	// Done while the view is still in the tree. The view is not deleted, so the caller owns it
	// afterwards.
	child->_InvalidateFrame();
	p.views.erase(it);
	child->_Detach();
	return true;
}

int32 BWindow::CountChildren() const
{
	return int32(fWindowPrivate->views.size());
}

BView* BWindow::ChildAt(int32 index) const
{
	const std::vector<BView*>& views = fWindowPrivate->views;
	if (index < 0 || index >= int32(views.size()))
		return NULL;
	return views[size_t(index)];
}

BView* BWindow::FindView(BPoint point) const
{
	return fWindowPrivate->ViewAt(point);
}

BView* BWindow::CurrentFocus() const
{
	return fWindowPrivate->focus;
}

BView* BWindow::Private::ViewAt(BPoint where) const
{
	// Later siblings are drawn over earlier ones, so they are hit first.
	const std::vector<BView*>* level = &views;
	BView* found = NULL;
	BPoint local = where;
	for (;;) {
		// `local` is in the coordinates of the current level's parent. With (50, 40) and an
		// unscrolled view at (10, 10), its children are tested against (40, 30). A child is
		// reached only through a parent that contains the point, so parts sticking out are not
		// hit.
		auto hit = std::find_if(level->rbegin(), level->rend(), [&](const BView* v) {
			return !v->IsHidden() && v->Frame().Contains(local);
		});
		if (hit == level->rend())
			return found;
		found = *hit;
		local = found->ConvertFromParent(local);
		level = &found->fChildren;
	}
}

BPoint BWindow::Private::ToView(const BView* view, BPoint where)
{
	return where - view->_TargetOffset();
}

void BWindow::Private::ForgetView(const BView* view)
{
	if (focus == view)
		focus = NULL;
	if (mouseView == view)
		mouseView = NULL;
	if (hoverView == view)
		hoverView = NULL;
	if (clipboardTarget == view)
		clipboardTarget = NULL;
}

void BWindow::Private::CollectViews(std::vector<BView*>* out) const
{
	// Depth first, parents before children, children in order.
	std::vector<BView*> stack(views.rbegin(), views.rend());
	while (!stack.empty()) {
		BView* view = stack.back();
		stack.pop_back();
		out->push_back(view);
		// Pushed last to first so that the first child is popped next. Roots A and B, with C and D
		// inside A, come out as A, C, D, B. Updates rely on this to paint parents beneath their
		// children, and Tab navigation takes its order from it.
		for (int32 i = view->CountChildren() - 1; i >= 0; i--)
			stack.push_back(view->ChildAt(i));
	}
}

// Shortcuts.

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message)
{
	AddShortcut(key, modifiers, message, this);
}

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target)
{
	if (message == NULL)
		return;
	// Keeps each combination unique, so the first match in RunShortcut() is the only one. The new
	// entry then takes ownership of the message.
	RemoveShortcut(key, modifiers);
	fWindowPrivate->shortcuts.push_back(
		Private::Shortcut{ShortcutKey(key), ShortcutModifiers(modifiers),
						  std::unique_ptr<BMessage>(message), target});
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
	std::vector<Private::Shortcut>& list = fWindowPrivate->shortcuts;
	std::erase_if(list, [&](const Private::Shortcut& s) {
		return s.key == ShortcutKey(key) && s.modifiers == ShortcutModifiers(modifiers);
	});
}

bool BWindow::HasShortcut(uint32 key, uint32 modifiers)
{
	const std::vector<Private::Shortcut>& list = fWindowPrivate->shortcuts;
	return std::any_of(list.begin(), list.end(), [&](const Private::Shortcut& s) {
		return s.key == ShortcutKey(key) && s.modifiers == ShortcutModifiers(modifiers);
	});
}

bool BWindow::Private::RunShortcut(uint32 key, uint32 modifiers)
{
	// Needed because ShortcutModifiers() adds Command: without this test a plain 's' would match
	// Command-S.
	if (!(modifiers & B_COMMAND_KEY))
		return false;
	for (const Shortcut& s : shortcuts) {
		if (s.key != ShortcutKey(key) || s.modifiers != ShortcutModifiers(modifiers))
			continue;
		BHandler* target = s.target != NULL ? s.target : window;
		// Posted rather than called, so the target handles it as a message of its own; the entry
		// keeps its message for the next press.
		if (BLooper* looper = target->Looper())
			looper->PostMessage(s.message.get(), target);
		// True tells OnKeyDown() that the key is used up, so neither the default shortcuts nor the
		// focus view see it.
		return true;
	}
	return false;
}
