#ifndef KIT_WINDOW_STATE_H
#define KIT_WINDOW_STATE_H

// What a BWindow keeps besides its looper: the host window, the framebuffer,
// the view tree's roots, focus and mouse tracking, shortcuts, pending updates
// and the rectangles drawn since the last present. Everything here belongs to
// the window's lock, except the origin, which the host thread reads too, and
// the last button event, which it writes.

#include "gfx/PixelBuffer.h"
#include "host/Host.h"
#include "support/KitAssert.h"

#include <Handler.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace kit {

// The window's own messages; the program never sees them.
enum : uint32 {
	kMsgUpdate = '_kUP',	// run the coalesced update
	kMsgPresent = '_kPR',	// another thread drew: present it
	kMsgClose = '_kCL',		// the close box
	kMsgClipboard = '_kCB', // the host's answer to a clipboard request
	kMsgScale = '_kSC'		// the host shows the window at another scale
};

// The modifiers shortcuts are told apart by; Command is always among them.
constexpr uint32 kShortcutModifiers = B_COMMAND_KEY | B_SHIFT_KEY | B_OPTION_KEY | B_CONTROL_KEY;

} // namespace kit

struct BWindow::Private
{
	// The window's side of the host boundary; runs on the host thread.
	class Sink : public host::EventSink
	{
	public:
		explicit Sink(Private& owner) : fOwner(owner) {}
		void HandleHostEvent(const host::Event& event) override;

	private:
		Private& fOwner;
	};

	struct Shortcut
	{
		uint32 key;
		uint32 modifiers;
		std::unique_ptr<BMessage> message;
		BHandler* target;
	};

	Private(BWindow* owner, BRect frame, const char* title, window_type type, uint32 flags);

	static Private& Of(const BWindow* window) { return *window->fWindowPrivate; }

	// Once its loop runs, whoever touches the window holds its lock.
	bool HeldByCaller() const { return !window->IsRunning() || window->IsLocked(); }
	// The host window (NULL before the first Show), for a call across the boundary.
	host::Window* Host() const
	{
		KIT_ASSERT(HeldByCaller() && "host calls need the window's lock");
		return host.get();
	}

	// The window's area in units; the framebuffer holds scale x scale device
	// pixels for each of them.
	gfx::IntRect Area() const
	{
		// Asked for every stroke: no divisions at the usual scale.
		if (scale == 1)
			return frame.Bounds();
		return {0, 0, frame.Width() / scale - 1, frame.Height() / scale - 1};
	}

	// Updates and presenting (WindowUpdate.cpp).
	void Invalidate(gfx::IntRect rect);
	void InvalidateAll() { Invalidate(Area()); }
	void RunUpdate();
	void UpdateView(BView* view, const gfx::IntRect& area);
	static gfx::IntRect Shown(BView* view);
	static bool CoveredByChild(BView* view, const gfx::IntRect& clip);
	void AddDirty(gfx::IntRect rect);
	void TakeRecentDirty();
	void ClearDirty();
	bool Present(); // false when there was nothing to present
	// Draws everything anew at `scale` device pixels per unit.
	void SetScale(int32 newScale);

	// Input and the window's own messages (WindowInput.cpp).
	bool Dispatch(BMessage* message, BHandler* handler);
	void RouteDrop(BMessage* message);
	void OnMouseDown(BMessage* message);
	void OnMouseUp(BMessage* message);
	void OnMouseMoved(BMessage* message);
	void OnKeyDown(BMessage* message);
	void OnKeyUp(BMessage* message);
	void OnActivated(BMessage* message);
	void OnMoved(BMessage* message);
	void OnUpdate(BMessage* message);
	void OnPresent(BMessage* message);
	void OnClose(BMessage* message);
	void OnClipboard(BMessage* message);
	void OnWheel(BMessage* message);
	void RequestClipboard(BHandler* target, uint32 what, bool primary);
	bool HoldInput(BMessage* message);
	void TakeInput(BMessage* message, void (Private::*handle)(BMessage*));
	void ReplayNext();
	static bool IsPasteKey(const BMessage* message);
	static bool IsTypedKey(const BMessage* message);
	bool RunShortcut(uint32 key, uint32 modifiers);
	bool RunDefaultShortcut(uint32 key, uint32 modifiers);
	bool PostToTextFocus(uint32 what);
	bool Navigate(uint32 key, uint32 modifiers);

	// The view tree.
	BView* ViewAt(BPoint where) const;
	static BPoint ToView(const BView* view, BPoint where);
	void ForgetView(const BView* view);
	void CollectViews(std::vector<BView*>* out) const;

	BPoint Origin() const
	{
		std::lock_guard lock(originLock);
		return origin;
	}
	void SetOrigin(BPoint leftTop)
	{
		std::lock_guard lock(originLock);
		origin = leftTop;
	}

	// The latest presses and releases sent to the window, noted by the host
	// thread before it posts each (WindowInput.cpp).
	struct ButtonChange
	{
		bigtime_t when;
		BPoint where; // screen coordinates
		uint32 held;  // the buttons held after it
	};
	void NoteButtons(const ButtonChange& change);
	// Where the buttons all came up after the press made at `pressed`, once
	// they have; for a press no longer noted (or 0), where the latest change
	// left none held.
	bool ReleaseAfter(bigtime_t pressed, BPoint* where) const;

	BWindow* window;
	BString title;
	window_type type;
	uint32 flags;
	int32 scale; // the display's when the window was made, then the host's word
	gfx::PixelBuffer frame;
	std::unique_ptr<host::Window> host;
	Sink sink;
	BHandler dropRouter; // drops are posted to it, so dispatch knows them apart
	std::vector<BView*> views;
	BView* focus = NULL;
	BView* mouseView = NULL; // the view that got the press, while buttons are held
	BView* hoverView = NULL; // the view under the pointer at the last move
	std::vector<Shortcut> shortcuts;
	// Who gets the answer to the clipboard request in flight, and as what.
	BHandler* clipboardTarget = NULL;
	uint32 clipboardWhat = 0;
	bool clipboardPrimary = false; // the request is for the primary selection
	bool clipboardAsked = false;
	// Input held while a request was in flight, in its order, and whether the
	// first of it is in the queue again on its way to being dispatched.
	std::deque<BMessage> heldInput;
	bool replayQueued = false;

	std::vector<gfx::IntRect> pendingUpdate;
	bool updatePosted = false;
	bool presentPosted = false;
	bool inUpdate = false;
	gfx::IntRect updateClip = {0, 0, -1, -1};
	std::vector<gfx::IntRect> dirty;
	// The latest run of adjoining strokes, not yet merged into `dirty`.
	gfx::IntRect recentDirty = {0, 0, -1, -1};
	bool shown = false;
	bool active = false;
	bool closing = false;

	mutable std::mutex originLock;
	BPoint origin;
	mutable std::mutex buttonsLock;
	std::deque<ButtonChange> buttonChanges; // oldest first
};

#endif
