#ifndef HOST_HEADLESS_HEADLESS_DISPLAY_H
#define HOST_HEADLESS_HEADLESS_DISPLAY_H

// The in-memory display.
// Implements: windows in stacking order, activation as a window manager
// would do it (on show and on a click), the pointer snapshot and its
// implicit grab while buttons are held, an open menu taking all input, drags
// that end on our own windows, an in-memory clipboard whose answers a test
// may hold back as a slow owner would, an in-memory primary selection
// answered at once, single launch always granted, a
// device scale the tests set for the windows made after, picks from the
// screen answered by the test.
// Lacks: other applications, a real screen, drag images anyone sees.

#include "HeadlessHost.h"
#include "HeadlessWindow.h"

#include <mutex>
#include <optional>
#include <vector>

namespace host::headless {

class HeadlessDisplay : public host::Display
{
public:
	static HeadlessDisplay& Instance();

	host::Window* CreateWindow(const WindowSpec& request, EventSink* sink) override;
	int32 Scale() override;
	void GetPointer(BPoint* where, uint32* buttons) override;
	void SetClipboard(const char* text, int32 length) override;
	void RequestClipboard(host::Window* window) override;
	bool HasPrimary() override { return true; }
	void SetPrimary(const char* text, int32 length) override;
	void RequestPrimary(host::Window* window) override;
	void StartDrag(host::Window* source, SharedOffer offer, const gfx::PixelBuffer& image,
				   BPoint offset) override;
	bool ClaimSingleLaunch(const char* signature) override;
	bool CanPick() override;
	bool StartPick(host::Window* parent, PickSink* sink) override;
	void CancelPick() override;
	void Shutdown() override;

	// From the windows.
	void Forget(HeadlessWindow* window);
	void Show(HeadlessWindow* window);
	void Hide(HeadlessWindow* window);
	void Activate(HeadlessWindow* window);
	void Moved(HeadlessWindow* window, BPoint leftTop);
	void Resized(HeadlessWindow* window, int32 width, int32 height);

	// From the test API.
	void SetPointer(BPoint where, uint32 buttons);
	void Inject(const host::Event& event);
	void InjectTo(const BWindow* owner, const host::Event& event);
	std::optional<rgb_color> PixelAt(const BWindow* owner, int32 x, int32 y);
	std::optional<gfx::PixelBuffer> Snapshot(const BWindow* owner);
	void SetScale(int32 scale);
	std::optional<DragRecord> LastDrag();
	bool Drop(BPoint where);
	const BWindow* ActiveWindow();
	BString Clipboard();
	BString Primary();
	void HoldClipboard(bool hold);
	int32 ClipboardRequests();
	void SetPickAvailable(bool available);
	bool PickRunning();
	void PickLook(rgb_color color);
	void PickEnd(bool picked, rgb_color color);
	void PickFail(const char* reason);

private:
	HeadlessWindow* Find(const BWindow* owner) const;
	HeadlessWindow* WindowAt(BPoint where) const;
	HeadlessWindow* OpenMenu() const;
	HeadlessWindow* MouseTarget(const host::Event& event);
	void ActivateLocked(HeadlessWindow* window);
	bool DropLocked(BPoint where);
	static void Deliver(HeadlessWindow* window, const host::Event& event);
	void AnswerClipboardLocked(HeadlessWindow* window);

	std::mutex fLock;
	std::vector<HeadlessWindow*> fWindows; // bottom to top
	HeadlessWindow* fActive = NULL;
	HeadlessWindow* fGrab = NULL; // took the press, keeps the pointer until release
	BPoint fPointer;
	uint32 fButtons = 0;
	int32 fScale = 1;
	BString fClipboard;
	BString fPrimary;
	bool fHasClipboard = false;
	bool fClipboardHeld = false;					// requests wait, as for a slow owner
	std::vector<HeadlessWindow*> fClipboardWaiting; // one entry per window at most
	int32 fClipboardRequests = 0;
	std::optional<DragRecord> fDrag;

	std::mutex fPickLock; // the sink is called outside it
	bool fCanPick = false;
	PickSink* fPick = NULL;
};

} // namespace host::headless

#endif
